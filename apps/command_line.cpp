#include "apps/command_line.h"

#include <string_view>

namespace travex {
namespace {

// One option of the command line.
struct Option {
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

std::string taken() { return {}; }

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
    {"-o", "", "l'opzione -o vuole il nome del file di disegno", true,
     [](CommandLine& l, const Edition&, const std::string& name) { l.output = name; return taken(); }},
    {"--valori", "", "", false,
     [](CommandLine& l, const Edition& edition, const std::string&) {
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
    {"--r2000", "", "", false,
     [](CommandLine& l, const Edition& edition, const std::string&) {
       l.extras.r2000 = true;
       if (edition.drawingHoldsTexts) return taken();
       return "l'opzione --r2000 non vale per " + std::string(edition.programName) +
              ": scrive il disegno DXF di AutoCAD 2000 (si ottiene con travex-dxf)";
     }},
};

const Option* findOption(std::string_view arg) {
  for (const Option& option : options)
    if (arg == option.name || (!option.otherName.empty() && arg == option.otherName)) return &option;
  return nullptr;
}

}  // namespace

CommandLine parseCommandLine(const Edition& edition, const std::vector<std::string>& args, MatchFiles match) {
  CommandLine line;
  bool optionsEnded = false;
  bool batchOnly = false;  // an option that asks for batch drawing was given
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (match == nullptr) {
        line.dataFiles.push_back(arg);
      } else {
        for (std::string& file : match(arg)) line.dataFiles.push_back(std::move(file));
      }
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (const Option* option = findOption(arg)) {
      std::string value;
      if (!option->valueMissing.empty()) {
        if (i + 1 == args.size() || args[i + 1].empty()) {
          line.error = option->valueMissing;
          break;
        }
        value = args[++i];
      }
      batchOnly = batchOnly || option->batchOnly;
      line.error = option->take(line, edition, value);
    } else {
      line.error = "opzione sconosciuta: " + arg;
    }
  }
  if (!line.error.empty() || line.help || line.version) return line;
  if (args.empty() || (line.dataFiles.empty() && !batchOnly && line.extras.any())) {
    line.screens = true;
  } else if (line.dataFiles.empty()) {
    line.error = "nessun file dati indicato";
  } else if (line.output && line.dataFiles.size() > 1) {
    line.error = "l'opzione -o vale per un solo file dati";
  }
  return line;
}

void printHelp(const Edition& edition, std::ostream& out) {
  const std::string program(edition.programName);
  const std::string ext(edition.extension);
  const std::string withFiles = program + " [opzioni] FILE.cad ...  ";
  const std::string withScreens = program + " [aggiunte]";
  out << "Uso: " << withScreens << std::string(withFiles.size() - withScreens.size(), ' ')
      << "le maschere di immissione dei dati\n"
      << "     " << withFiles << "disegna le travi registrate\n"
      << "\n"
      << "Legge ogni file dati FILE.cad registrato dal programma, lo controlla come le\n"
      << "maschere controllano i valori battuti e scrive il disegno dei diagrammi del\n"
      << "momento e del taglio nel file <nome>" << ext << " col nome registrato nel file dati.\n"
      << "Non usa il terminale: funziona in script e pipe.\n"
      << "\n"
      << "Opzioni:\n"
      << "  -o NOME       scrive il disegno in NOME" << ext << " (con un solo file dati)\n"
      << "  --no-hatch    diagrammi senza tratteggio (tratteggiati se non indicato)\n"
      << "  --recorded-paths\n"
      << "                disegna anche col nome registrato assoluto (\\X) o con l'unità (C:X)\n"
      << "  --help        mostra questo aiuto\n"
      << "  --version     mostra la versione\n"
      << "\n"
      << "Aggiunte al disegno (con le maschere valgono per ogni disegno, fino alla fine):\n";
  if (edition.drawingHoldsTexts) {
    out << "  --valori      scrive sul disegno i valori: il momento massimo di ogni campata,\n"
        << "                il momento più negativo a ogni appoggio, il taglio agli estremi,\n"
        << "                con la condizione di carico; i punti di momento nullo degli\n"
        << "                inviluppi; un riquadro col nome, le scale, le campate e le\n"
        << "                condizioni\n";
  }
  out << "  --inviluppo   disegna l'inviluppo dei momenti e dei tagli di tutte le condizioni\n";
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
  if (edition.drawingHoldsTexts) {
    out << "  --r2000       scrive il DXF di AutoCAD 2000 (AC1015) in centimetri ($INSUNITS = 5),\n"
        << "                per i programmi che non leggono il DXF R12 o lo prendono in millimetri\n";
  }
  out << "\n"
      << "Stato di uscita: 0 tutti i disegni scritti, 1 qualche file non disegnato,\n"
      << "2 riga di comando errata.\n";
  if (!edition.drawingHoldsTexts) {
    out << "\nUn disegno DXB contiene solo linee: i valori (--valori) si ottengono con travex-dxf.\n";
  }
}

}  // namespace travex
