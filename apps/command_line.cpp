/*
 * Turns the program's arguments into a CommandLine and prints the help text. Parsing is one walk
 * over the arguments: words that are not options become data files, and an option is looked up in
 * a table whose handler stores it in the line and returns an error text, empty when accepted. The
 * first error ends the walk. Only then are the combinations checked, because options and files may
 * come in any order, and this step also decides between the screens and batch drawing. The help
 * shares the edition with the handlers, so what it offers has to agree with what they accept.
 */
#include "apps/command_line.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/acceptance.h"
#include "model/typed_number.h"
#include "solver/continuous_beam.h"
#include "spreadsheet/beam_sheet.h"

namespace travex {
namespace {

// One option of the command line.
struct Option {
  // Matched whole and with its exact letter case, dashes included.
  std::string_view name;
  std::string_view otherName;  // a short form, or ""
  // An option followed by a value: the message when the value is missing or
  // empty. "" for an option without one.
  std::string_view valueMissing;
  // The option asks for batch drawing: given without data files, the
  // command line is wrong instead of starting the screens.
  bool batchOnly;
  // Records the option (and its value) in the line; why it is wrong, or "".
  std::string (*take)(CommandLine& line, const Edition& edition, const std::string& value);
};

// The empty text is what the parse loop reads as success. Returning it through a function also
// gives the lambdas below the std::string return type that the take pointer needs; a bare {} in a
// lambda would not let the type be deduced.
std::string taken() { return {}; }

// A list of one value a span, for the option named.
std::string takeSpanList(std::optional<CommandLine::SpanList>& target, const char* option, const std::string& list,
                         const char* what) {
  // The items stay texts with a decimal point, so 1:1,5 is kept as "1" and "1.5". Their count is
  // not compared with the spans here, because no data file has been read yet. A bad list leaves
  // the target as it was.
  const auto texts = numberList(list);
  if (!texts) return std::string("l'opzione ") + option + " vuole " + what + ", non \"" + list + "\"";
  target = CommandLine::SpanList{option, *texts};
  return taken();
}

// The list goes through takeSpanList first, then its values get the stricter test that numberList
// does not make: that function accepts 0 and -1.
std::string takeStiffness(CommandLine& l, const Edition&, const std::string& list) {
  std::string wrong = takeSpanList(l.stiffness, "--rigidezze", list,
                                   "le rigidezze relative delle campate, una per campata (1:1:1,5)");
  if (!wrong.empty()) return wrong;
  // Written as a negated comparison so that a value that is not a number is refused too. For 1:0:2
  // the message names the item 0 alone, not the whole list.
  for (const std::string& text : l.stiffness->texts)
    if (!(typedNumberValue(text) > 0)) return "l'opzione --rigidezze vuole rigidezze maggiori di 0, non " + text;
  return taken();
}

std::string takeFactors(CommandLine& l, const Edition&, const std::string& list) {
  const auto texts = numberList(list);
  // The size test has to come after the test for a failed list, and before the two items are
  // indexed below.
  if (!texts || texts->size() != 2)
    return "l'opzione --coefficienti vuole i due coefficienti parziali gammaG:gammaQ (1,3:1,5), non \"" + list + "\"";
  // Both factors are converted and checked before the line is touched, so a bad second factor does
  // not leave the first one stored. Zero is accepted, a negative factor is not.
  const float g = typedNumberValue((*texts)[0]), q = typedNumberValue((*texts)[1]);
  if (!(g >= 0) || !(q >= 0) || !std::isfinite(g) || !std::isfinite(q))
    return "l'opzione --coefficienti vuole coefficienti non negativi, non \"" + list + "\"";
  // Number and text are stored as a pair and must stay in step: 1,3:1,5 gives the value 1.3 with
  // the text "1.3", then 1.5 with "1.5".
  l.solver.permanentFactor = g, l.solver.permanentFactorText = (*texts)[0];
  l.solver.variableFactor = q, l.solver.variableFactorText = (*texts)[1];
  // Records that the factors came from the command line, which their values alone cannot show when
  // they equal those already in the solver settings.
  l.factorsGiven = true;
  return taken();
}

std::string takeEnds(CommandLine& l, const Edition&, const std::string& ends) {
  const auto colon = ends.find(':');
  const std::string left = ends.substr(0, colon), right = colon == std::string::npos ? "" : ends.substr(colon + 1);
  if (!endKindOf(left) || !endKindOf(right))
    return "l'opzione --estremi vuole i due estremi sinistro:destro, ciascuno A (appoggio), I (incastro) o S "
           "(sbalzo), non \"" + ends + "\"";
  // The ends are stored as typed and then changed to capitals in place, which is done only once
  // endKindOf has recognised both.
  l.solver.leftEnd = left, l.solver.rightEnd = right;
  toCapitals(l.solver.leftEnd);
  toCapitals(l.solver.rightEnd);
  l.endsGiven = true;
  return taken();
}

std::string takeRecord(CommandLine& l, const Edition&, const std::string& name) {
  std::string recorded = name;
  // The 4 is the length of ".cad". trave.CAD and trave both become trave, while a bare .cad
  // becomes empty and is refused by the next test.
  if (endsWithIgnoringCase(recorded, ".cad")) recorded.resize(recorded.size() - 4);
  if (recorded.empty()) return "l'opzione --registra vuole il nome del file dati da registrare";
  l.record = recorded;
  return taken();
}

// Every option, one row each. A new option is a row here, a field of
// CommandLine and its lines in printHelp below.
constexpr Option options[] = {
    {"--help", "-h", "", false, [](CommandLine& l, const Edition&, const std::string&) { l.help = true; return taken(); }},
    {"--version", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.version = true; return taken(); }},
    {"--no-hatch", "", "", true,
     [](CommandLine& l, const Edition&, const std::string&) { l.noHatch = true; return taken(); }},
    {"--recorded-paths", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.recordedPaths = true; return taken(); }},
    {"--tabella", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.extras.table = true; return taken(); }},
    {"--foglio", "", "", true,
     [](CommandLine& l, const Edition&, const std::string&) { l.sheets = true; return taken(); }},
    {"-o", "", "l'opzione -o vuole il nome del file di disegno", true,
     [](CommandLine& l, const Edition&, const std::string& name) { l.output = name; return taken(); }},
    {"--valori", "", "", false,
     [](CommandLine& l, const Edition& edition, const std::string&) {
       // The flag is set even when the edition then refuses the option. That does no harm within
       // parsing, since the error makes parseCommandLine return the line before its combination
       // checks.
       l.extras.values = true;
       if (edition.drawingHoldsTexts) return taken();
       return "l'opzione --valori non vale per " + std::string(edition.programName) +
              ": un disegno DXB contiene solo linee, non testi (si ottengono i valori con travex-dxf)";
     }},
    {"--inviluppo", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.extras.envelope = true; return taken(); }},
    {"--strati", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.extras.layers = true; return taken(); }},
    {"--svg", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.extras.svg = true; return taken(); }},
    {"--pdf", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.extras.pdf = true; return taken(); }},
    {"--tm", "", "", false,
     [](CommandLine& l, const Edition&, const std::string&) { l.extras.tonnes = true; return taken(); }},
    {"--r2000", "", "", false,
     [](CommandLine& l, const Edition& edition, const std::string&) {
       // Refused by the same edition test as --valori, so the two options are available in the
       // same editions; printHelp lists them under that test too.
       l.extras.r2000 = true;
       if (edition.drawingHoldsTexts) return taken();
       return "l'opzione --r2000 non vale per " + std::string(edition.programName) +
              ": scrive il disegno DXF di AutoCAD 2000 (si ottiene con travex-dxf)";
     }},
    {"--calcola", "", "", true,
     [](CommandLine& l, const Edition&, const std::string&) { l.compute = true; return taken(); }},
    {"--schemi", "", "", true,
     [](CommandLine& l, const Edition&, const std::string&) { l.arrange = true; return taken(); }},
    {"--permanenti", "", "l'opzione --permanenti vuole i carichi permanenti G delle campate (2000:2500)", true,
     [](CommandLine& l, const Edition&, const std::string& list) {
       return takeSpanList(l.permanent, "--permanenti", list, "i carichi permanenti G in kg/m, uno per campata");
     }},
    {"--variabili", "", "l'opzione --variabili vuole i carichi variabili P delle campate (1000:1000)", true,
     [](CommandLine& l, const Edition&, const std::string& list) {
       return takeSpanList(l.variable, "--variabili", list, "i carichi variabili P in kg/m, uno per campata");
     }},
    {"--estremi", "", "l'opzione --estremi vuole i due estremi sinistro:destro (A:I)", true, &takeEnds},
    {"--rigidezze", "", "l'opzione --rigidezze vuole le rigidezze relative delle campate (1:1:1,5)", true,
     &takeStiffness},
    {"--coefficienti", "", "l'opzione --coefficienti vuole i due coefficienti parziali gammaG:gammaQ (1,3:1,5)",
     true, &takeFactors},
    {"--verifica", "", "", true,
     [](CommandLine& l, const Edition&, const std::string&) { l.check = true; return taken(); }},
    {"--registra", "", "l'opzione --registra vuole il nome del file dati da registrare", true, &takeRecord},
};

// Gives a pointer into the constant table, valid for the whole run, or nullptr for an unknown
// option. The test for an empty otherName keeps rows without a short form from matching on it.
// Since the match is exact, forms such as --help=x or -oNOME are unknown options.
const Option* findOption(std::string_view arg) {
  for (const Option& option : options)
    if (arg == option.name || (!option.otherName.empty() && arg == option.otherName)) return &option;
  return nullptr;
}

}  // namespace

// The arguments must not include the program name, because an empty list is what starts the
// screens. The caller has to look at error first: it can be set together with help, as in --help
// followed by an unknown option.
CommandLine parseCommandLine(const Edition& edition, const std::vector<std::string>& args, MatchFiles match) {
  CommandLine line;
  bool optionsEnded = false;
  bool batchOnly = false;  // an option that asks for batch drawing was given
  // Stopping at the first error also protects its message: the next accepted option would assign
  // an empty text over it.
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" count as file names, as does everything after "--", even a
    // word that begins with a dash.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (match == nullptr) {
        line.dataFiles.push_back(arg);
      } else {
        // One argument may add several files or none, so the tests on the number of files further
        // down count the names after matching, not the arguments typed.
        for (std::string& file : match(arg)) line.dataFiles.push_back(std::move(file));
      }
    } else if (arg == "--") {
      // The marker itself is not stored. A second "--" is then taken as a file name.
      optionsEnded = true;
    } else if (const Option* option = findOption(arg)) {
      std::string value;
      // A non-empty message is also the mark of an option that takes a value; a new row without
      // one would have its value read as a data file.
      if (!option->valueMissing.empty()) {
        if (i + 1 == args.size() || args[i + 1].empty()) {
          line.error = option->valueMissing;
          break;
        }
        // Moves past the value so that the loop does not meet it again as a file. The value is
        // taken whatever it looks like: -o --svg names the drawing "--svg".
        value = args[++i];
      }
      batchOnly = batchOnly || option->batchOnly;
      // The handler runs even for a repeated option, so with -o A -o B the later name replaces the
      // earlier one.
      line.error = option->take(line, edition, value);
    } else {
      line.error = "opzione sconosciuta: " + arg;
    }
  }
  // Help and version need no data files, so they leave before the checks that would ask for them.
  if (!line.error.empty() || line.help || line.version) return line;
  // Additions alone, such as --svg, start the screens with those additions in force. One option
  // marked batchOnly is enough to prevent it: --svg --calcola without files falls to the next
  // error.
  if (args.empty() || (line.dataFiles.empty() && !batchOnly && line.extras.any())) {
    line.screens = true;
  } else if (line.dataFiles.empty()) {
    // The branches are tried in order and one message is reported. Those below can rely on at
    // least one data file being present.
    line.error = "nessun file dati indicato";
  } else if (line.output && line.dataFiles.size() > 1) {
    line.error = "l'opzione -o vale per un solo file dati";
  } else if (line.record && line.dataFiles.size() > 1) {
    line.error = "l'opzione --registra vale per un solo file dati";
  } else if (line.arrange && (!line.permanent || !line.variable)) {
    // Both lists are required, and the next branch refuses either one without --schemi, so past
    // these two tests arrange, permanent and variable are all set or all unset.
    line.error = "l'opzione --schemi vuole i carichi --permanenti e --variabili di ogni campata";
  } else if (!line.arrange && (line.permanent || line.variable)) {
    line.error = std::string("l'opzione ") + (line.permanent ? "--permanenti" : "--variabili") +
                 " vale solo con --schemi";
  } else if (line.sheets && (line.extras.any() || line.compute || line.arrange || line.check || line.record)) {
    // -o is not among the refused options, since with --foglio it names the sheet to write.
    line.error = "l'opzione --foglio scrive il foglio del file dati, non un disegno: non vuole aggiunte al disegno "
                 "né calcoli";
  } else if (line.sheets) {
    for (const std::string& file : line.dataFiles) {
      // The loop does not stop at a match, so with several sheets the message names the last one.
      if (spreadsheet::isSheetName(file)) line.error = "l'opzione --foglio vuole file dati .cad, non fogli: " + file;
    }
  }
  return line;
}

// Splits at colons, because the comma is free to be a decimal sign. One bad item refuses the whole
// list, and a list that is returned holds at least one item.
std::optional<std::vector<std::string>> numberList(const std::string& list) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  while (true) {
    // Without a further colon find gives npos, which min turns into the end of the text. In
    // 1000:1500 the first item ends at 4, the next starts at 5 and ends at 9, the size.
    const std::size_t end = std::min(list.find(':', start), list.size());
    std::string text = list.substr(start, end - start);
    // Done before the points are counted, so 1.000,5 has two points and is refused instead of
    // being read with a thousands separator.
    std::replace(text.begin(), text.end(), ',', '.');
    std::size_t digits = 0, points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c >= '0' && c <= '9') {
        ++digits;
      } else if (c == '.') {
        // A minus is allowed only as the first character. A plus, a space or an exponent letter
        // refuses the list.
        ++points;
      } else if (!(c == '-' && i == 0)) {
        return std::nullopt;
      }
    }
    // Needing a digit refuses the empty items of "", 1: and 1::2, as well as a lone minus or
    // point; .5 and 5. pass. The last test refuses texts whose value is not finite.
    if (digits == 0 || points > 1 || !std::isfinite(typedNumberValue(text))) return std::nullopt;
    texts.push_back(text);
    // The end is tested after the item is stored, so a trailing colon still leads to one more
    // pass, whose empty item refuses the list.
    if (end == list.size()) return texts;
    start = end + 1;
  }
}

void printHelp(const Edition& edition, std::ostream& out) {
  const std::string program(edition.programName);
  // Appended directly to the names below, so it has to bring its own dot.
  const std::string ext(edition.extension);
  const std::string withFiles = program + " [opzioni] FILE.cad ...  ";
  const std::string withScreens = program + " [aggiunte]";
  const std::string withSheets = program + " [opzioni] FILE.csv ...";
  const std::string toSheets = program + " --foglio FILE.cad ...";
  // Lines up the descriptions by filling each usage up to the length of withFiles, which must stay
  // the longest: the subtraction is unsigned, and a longer usage would wrap to a huge count. The
  // fills are 14, 2 and 3 spaces, whatever the program name.
  const auto pad = [&](const std::string& usage) { return std::string(withFiles.size() - usage.size(), ' '); };
  out << "Uso: " << withScreens << pad(withScreens) << "le maschere di immissione dei dati\n"
      << "     " << withFiles << "disegna le travi registrate\n"
      << "     " << withSheets << pad(withSheets) << "disegna le travi dei fogli di calcolo\n"
      << "     " << toSheets << pad(toSheets) << "scrive il foglio di ogni file dati\n"
      << "\n"
      << "Legge ogni file dati FILE.cad registrato dal programma, lo controlla come le\n"
      << "maschere controllano i valori battuti e scrive il disegno dei diagrammi del\n"
      << "momento e del taglio nel file <nome>" << ext << " col nome registrato nel file dati.\n"
      << "Un foglio FILE.csv (salvato come CSV da un foglio di calcolo: intestazione di\n"
      << "voci e valori, poi la tabella Condizione; Campata; L; Q; MS; MD, o la tabella\n"
      << "Campata; L; G; P; EJ degli schemi di carico) vale come un file dati ed è\n"
      << "controllato allo stesso modo: ogni errore nomina riga e colonna.\n"
      << "Non usa il terminale: funziona in script e pipe.\n"
      << "\n"
      << "Opzioni:\n"
      << "  -o NOME       scrive il disegno in NOME" << ext << " (con un solo file dati)\n"
      << "  --no-hatch    diagrammi senza tratteggio (tratteggiati se non indicato)\n"
      << "  --recorded-paths\n"
      << "                disegna anche col nome registrato assoluto (\\X) o con l'unità (C:X)\n"
      << "  --foglio      non disegna: scrive accanto a ogni FILE.cad il foglio FILE.csv\n"
      << "                (con -o NOME, NOME.csv), che si apre col foglio di calcolo e si\n"
      << "                rilegge come il file dati\n"
      << "  --help        mostra questo aiuto\n"
      << "  --version     mostra la versione\n"
      << "\n"
      << "Aggiunte al disegno (con le maschere valgono per ogni disegno, fino alla fine):\n";
  // Uses the condition under which the handler of --valori accepts the option, so the help does
  // not offer what parsing would refuse.
  if (edition.drawingHoldsTexts) {
    out << "  --valori      scrive sul disegno i valori: il momento massimo di ogni campata,\n"
        << "                il momento più negativo a ogni appoggio, il taglio agli estremi,\n"
        << "                con la condizione di carico; il momento negativo minimo delle\n"
        << "                campate sotto lo zero e quello di un carico che solleva; i\n"
        << "                punti di momento nullo degli inviluppi, dall'appoggio più\n"
        << "                vicino; la reazione massima a ogni appoggio (e la minima se\n"
        << "                negativa); a destra dei diagrammi il nome, la data, le scale, le\n"
        << "                unità, le campate e le condizioni (con --schemi le campate\n"
        << "                caricate da ognuna)\n";
  }
  out << "  --inviluppo   disegna l'inviluppo dei momenti e dei tagli di tutte le condizioni,\n"
      << "                a tratti e in rosso (non con una condizione sola); il tratteggio\n"
      << "                una volta sola, sotto l'inviluppo\n";
  // Both editions accept --strati; only the wording differs, with colours and the layer for values
  // mentioned where the drawing holds texts.
  if (edition.drawingHoldsTexts) {
    out << "  --strati      uno strato e un colore per gli assi, per ogni condizione di carico\n"
        << "                (COND_01 ...), per l'inviluppo e per i valori\n";
  } else {
    out << "  --strati      uno strato per gli assi, per ogni condizione di carico (COND_01 ...)\n"
        << "                e per l'inviluppo\n";
  }
  out << "  --svg         scrive anche <nome>.svg, lo stesso disegno da vedere in un browser\n"
      << "  --pdf         scrive anche <nome>.pdf, il foglio da stampare in vera scala (1 unità\n"
      << "                = 1 cm): il più piccolo foglio A4..A0 orizzontale che lo contiene, con\n"
      << "                cornice, cartiglio (nome, data, scale, unità, campate, condizioni e\n"
      << "                loro legenda) e scala grafica di 5 cm; più grande di A0, su fogli A3\n"
      << "                numerati con i segni di sovrapposizione\n";
  // Offered in both editions, unlike --valori, because the values go to a separate file and not
  // into the drawing.
  out << "  --tabella     scrive anche <nome>-valori.csv, la tabella dei valori per il\n"
      << "                foglio di calcolo: per condizione e campata MS, MD, il massimo e\n"
      << "                la sua ascissa, i tagli agli estremi; le reazioni; l'inviluppo\n";
  out << "  --tm          i valori e le scale del disegno e del foglio in tm e t (t/ml), con\n"
      << "                due decimali, invece che in Kgm e Kg interi\n";
  if (edition.drawingHoldsTexts) {
    out << "  --r2000       scrive il DXF di AutoCAD 2000 (AC1015) in centimetri ($INSUNITS = 5),\n"
        << "                per i programmi che non leggono il DXF R12 o lo prendono in millimetri\n";
  }
  // The values in parentheses in this section are fixed text, not read from the solver settings,
  // so a change there has to be repeated here by hand. The list format described is the one
  // numberList accepts.
  out << "\n"
      << "Calcolo dei momenti (trave continua su appoggi rigidi, tre momenti; liste\n"
      << "di un valore per campata separati da \":\", col punto o la virgola decimale):\n"
      << "  --calcola     calcola MS e MD di ogni condizione di carico dal suo carico Q\n"
      << "  --schemi      le condizioni diventano gli schemi di carico peggiori dei\n"
      << "                carichi --permanenti e --variabili: tutte le campate caricate,\n"
      << "                il momento più negativo a ogni appoggio, il massimo in campata\n"
      << "  --permanenti G1:G2:...\n"
      << "                carichi permanenti G delle campate in kg/m (con --schemi)\n"
      << "  --variabili P1:P2:...\n"
      << "                carichi variabili P delle campate in kg/m (con --schemi)\n"
      << "  --estremi S:D gli estremi: A appoggio, I incastro, S sbalzo (A:A)\n"
      << "  --rigidezze R1:R2:...\n"
      << "                EJ di ogni campata su EJ della prima (1)\n"
      << "  --coefficienti GG:GQ\n"
      << "                coefficienti parziali gammaG:gammaQ degli schemi (1,3:1,5)\n"
      << "  --verifica    riporta dove i momenti battuti differiscono a un appoggio o non\n"
      << "                soddisfano l'equazione dei tre momenti (il disegno si scrive)\n"
      << "  --registra NOME\n"
      << "                registra la trave disegnata, coi momenti calcolati, in NOME.cad\n"
      << "\n"
      << "Stato di uscita: 0 tutti i disegni scritti, 1 qualche file non disegnato,\n"
      << "2 riga di comando errata.\n";
  if (!edition.drawingHoldsTexts) {
    out << "\nUn disegno DXB contiene solo linee: i valori (--valori) si ottengono con travex-dxf.\n";
  }
}

}  // namespace travex
