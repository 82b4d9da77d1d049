#include "apps/batch.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "cycle/file_error.h"
#include "datafile/beam_file.h"
#include "model/acceptance.h"
#include "output/pdf_sheet.h"
#include "platform/cp437.h"
#include "platform/program_end.h"

#ifndef TRAVEX_VERSION
#define TRAVEX_VERSION "0"
#endif

namespace travex {
namespace {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool noHatch = false;
  bool recordedPaths = false;  // draw also recorded names that are absolute or name a drive
  std::optional<std::string> output;
  DrawingExtras extras;
  std::vector<std::string> dataFiles;
  std::string error;  // why the command line is wrong, or ""
  bool screens = false;  // only extras: they hold for the screens' drawings
};

// An option that asks for an extra of the drawing; false when `arg` is none.
bool takeExtra(const std::string& arg, DrawingExtras& extras) {
  if (arg == "--valori") return extras.values = true;
  if (arg == "--inviluppo") return extras.envelope = true;
  if (arg == "--strati") return extras.layers = true;
  if (arg == "--svg") return extras.svg = true;
  if (arg == "--pdf") return extras.pdf = true;
  return false;
}

CommandLine parseCommandLine(const Edition& edition, const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      line.dataFiles.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--no-hatch") {
      line.noHatch = true;
    } else if (arg == "--recorded-paths") {
      line.recordedPaths = true;
    } else if (takeExtra(arg, line.extras)) {
      if (line.extras.values && !edition.drawingHoldsTexts) {
        line.error = "l'opzione --valori non vale per " + std::string(edition.programName) +
                     ": un disegno DXB contiene solo linee, non testi (si ottengono i valori con travex-dxf)";
      }
    } else if (arg == "-o") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        line.error = "l'opzione -o vuole il nome del file di disegno";
      } else {
        line.output = args[++i];
      }
    } else {
      line.error = "opzione sconosciuta: " + arg;
    }
  }
  if (!line.error.empty() || line.help || line.version) return line;
  if (line.dataFiles.empty() && !line.noHatch && !line.output && line.extras.any()) {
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
      << "                numerati con i segni di sovrapposizione\n"
      << "\n"
      << "Stato di uscita: 0 tutti i disegni scritti, 1 qualche file non disegnato,\n"
      << "2 riga di comando errata.\n";
  if (!edition.drawingHoldsTexts) {
    out << "\nUn disegno DXB contiene solo linee: i valori (--valori) si ottengono con travex-dxf.\n";
  }
}

// A value as the data file gives it: its text, or the number when the text
// is empty.
std::string shown(float value, const std::string& text) {
  if (!text.empty()) return platform::cp437ToUtf8(text);
  char digits[32];
  const auto done = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, done.ptr);
}

std::string refusal(const std::string& label, const std::string& value, const char* rule) {
  return "valore rifiutato: " + label + " = " + value + " (" + rule + ")";
}

// A count is refused as recorded: its text where that says the recorded
// number, else the number itself (a count of 1.5 recorded with the text "1"
// is named 1.5, the number the refusal is about).
std::string refusedCount(const char* label, float count, const std::string& text, int limit, const char* rule) {
  if (recordedCountAccepted(count, text, limit)) return {};
  const bool textSaysCount = countTextNumber(text) == count;
  return refusal(label, shown(count, textSaysCount ? text : std::string()), rule);
}

// A number field whose text is no number (`notNumbers`, as the reading
// listed them) is refused with that text, though the screens would read it
// as their field does.
std::string refusedAsNoNumber(const std::vector<NotANumber>& notNumbers, const std::string& label,
                              const float& value) {
  for (const NotANumber& n : notNumbers)
    if (n.value == &value) return refusal(label, platform::cp437ToUtf8(n.text), "non è un numero");
  return {};
}

// Any recorded number must be a number, and one that can be drawn;
// `accepted` is the screen's own rule for the value, refused with `rule`.
std::string refusedNumber(const std::vector<NotANumber>& notNumbers, const std::string& label, const float& value,
                          const std::string& text, bool accepted = true, const char* rule = "") {
  if (std::string refused = refusedAsNoNumber(notNumbers, label, value); !refused.empty()) return refused;
  if (!recordedNumberAccepted(value)) return refusal(label, shown(value, text), "numero fuori misura");
  if (!accepted) return refusal(label, shown(value, text), rule);
  return {};
}

// A drawing name read from a data file is outside input: drawn only where a
// name field could hold it, never climbing out of a folder or naming a
// folder, and beside the current folder unless recorded paths are followed.
std::string refusedDrawingName(const std::string& name, bool followRecordedPaths) {
  const char* const label = "nome del file di disegno";
  if (!drawingNameGiven(name)) return std::string("valore rifiutato: ") + label + " mancante";
  const std::string shownName = platform::cp437ToUtf8(name);
  const std::string_view path(name);
  if (path.find("..") != std::string_view::npos) {
    return refusal(label, shownName, "risale a una cartella superiore (..)");
  }
  if (!drawingNameAccepted(name)) {
    return refusal(label, shownName, "ammessi lettere, cifre, \":\" e \"\\\", al massimo 36 caratteri");
  }
  if (path.ends_with('\\')) return refusal(label, shownName, "finisce con \"\\\": nomina una cartella, non un file");
  if (!followRecordedPaths) {
    if (path.starts_with('\\')) {
      return refusal(label, shownName, "percorso assoluto, disegnato solo con --recorded-paths");
    }
    if (path.find(':') != std::string_view::npos) {
      return refusal(label, shownName, "nomina un'unità, disegnato solo con --recorded-paths");
    }
  }
  return {};
}

class BatchRun {
 public:
  BatchRun(const Edition& edition, const CommandLine& line, platform::FileSystem& files, platform::Clock& clock,
           std::ostream& out, std::ostream& err)
      : edition_(edition), line_(line), files_(files), clock_(clock), out_(out), err_(err) {}

  bool draw(const std::string& dataFile) {
    try {
      return drawOrReport(dataFile);
    } catch (const platform::ProgramEnd& end) {
      fail(dataFile, end.message.empty() ? "interrotto" : end.message);
    } catch (const std::exception& e) {
      fail(dataFile, e.what());
    }
    return false;
  }

 private:
  bool drawOrReport(const std::string& dataFile) {
    auto records = std::make_unique<Records>();
    Beam& beam = records->beam;
    DrawingOptions& options = records->options;

    // The data file as named, or with ".cad" (or ".CAD") added.
    const std::string& name = dataFile;
    platform::RuntimeError firstError = platform::RuntimeError::none;
    const platform::FileErrorReporter report = [&firstError](platform::RuntimeError code) {
      if (firstError == platform::RuntimeError::none) firstError = code;
    };
    // The reader fits counts that the tables cannot hold (20 spans become
    // 19, 2.5 become 2), as the screens need; batch drawing refuses such a
    // file instead, naming the count as recorded.
    RecordedCounts recorded;
    readBeamFile(name, beam, options, files_, report, &recorded);
    if (firstError != platform::RuntimeError::none) return fail(dataFile, batchErrorMessage(firstError));
    if (recorded.read) {
      beam.spanCount = recorded.spanCount;
      beam.spanCountText = recorded.spanCountText;
      beam.conditionCount = recorded.conditionCount;
      beam.conditionCountText = recorded.conditionCountText;
    }

    // The screen turns the answer into capitals before it checks it.
    toCapitals(options.shearWanted);
    options.hatched = line_.noHatch ? "N" : "S";
    options.extras = line_.extras;
    if (line_.output) {
      options.drawingName = *line_.output;
      if (endsWithIgnoringCase(options.drawingName, edition_.extension)) {
        options.drawingName.resize(options.drawingName.size() - edition_.extension.size());
      }
    }
    const NameCheck names = line_.output        ? NameCheck::none
                            : line_.recordedPaths ? NameCheck::anyPath
                                                  : NameCheck::relativeOnly;
    if (const std::string refused = refusedRecordedValue(beam, options, names, recorded.notNumbers);
        !refused.empty()) {
      return fail(dataFile, refused);
    }

    const std::string drawingFile = platform::hostPath(options.drawingName + std::string(edition_.extension));
    // A drawing this run has written is not replaced by a later data file
    // of the same run; one that was there before the run is.
    const std::string drawingKey = platform::sameFileKey(drawingFile);
    if (const auto earlier = drawn_.find(drawingKey); earlier != drawn_.end()) {
      return fail(dataFile, drawingFile + ": disegno già scritto in questa esecuzione da " + earlier->second +
                                ", non sostituito");
    }
    DrawingOutput output{files_, clock_, report, nullptr};
    const DrawingResult result = edition_.writeDrawing(beam, options, records->run, output);
    const std::string pictureFile = platform::hostPath(options.drawingName + ".svg");
    const std::string sheetFile = platform::hostPath(options.drawingName + ".pdf");
    if (result.complete && (!result.pictureWritten || !result.sheetWritten)) {
      drawn_.emplace(drawingKey, dataFile);
      const std::string failed = !result.pictureWritten ? pictureFile : sheetFile;
      if (result.sheetTooLarge) {
        return fail(dataFile, sheetFile + ": foglio troppo grande, non scritto (oltre " +
                                  std::to_string(sheet::mostA3Sheets) + " fogli A3)");
      }
      return fail(dataFile, failed + ": " +
                                (firstError != platform::RuntimeError::none ? batchErrorMessage(firstError)
                                                                            : "disegno incompleto"));
    }
    if (firstError != platform::RuntimeError::none) {
      return fail(dataFile, drawingFile + ": " + batchErrorMessage(firstError));
    }
    if (!result.complete) return fail(dataFile, drawingFile + ": disegno incompleto");
    drawn_.emplace(drawingKey, dataFile);
    out_ << dataFile << ": " << drawingFile << " scritto, " << result.segments << " segmenti, tempo "
         << records->run.elapsedText;
    if (options.extras.svg) out_ << ", " << pictureFile << " scritto";
    if (options.extras.pdf) out_ << ", " << sheetFile << " scritto";
    out_ << '\n';
    return true;
  }

  bool fail(const std::string& dataFile, const std::string& message) {
    err_ << edition_.programName << ": " << dataFile << ": " << message << '\n';
    return false;
  }

  const Edition& edition_;
  const CommandLine& line_;
  platform::FileSystem& files_;
  platform::Clock& clock_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, std::string> drawn_;  // drawing file's key -> the data file it was drawn from
};

}  // namespace

std::optional<DrawingExtras> extrasForScreens(const Edition& edition, const std::vector<std::string>& args) {
  const CommandLine line = parseCommandLine(edition, args);
  if (!line.error.empty() || line.help || line.version || !line.screens) return std::nullopt;
  return line.extras;
}

std::string batchErrorMessage(platform::RuntimeError code) {
  std::string_view message = fileErrorMessage(code);
  if (message.empty()) return std::string(platform::standardErrorText(code));
  const auto first = message.find_first_not_of(' ');
  const auto last = message.find_last_not_of(' ');
  return std::string(message.substr(first, last - first + 1));
}

std::string refusedRecordedValue(const Beam& beam, const DrawingOptions& options, NameCheck names,
                                 const std::vector<NotANumber>& notNumbers) {
  std::string refused = refusedAsNoNumber(notNumbers, "numero delle campate", beam.spanCount);
  if (refused.empty()) refused = refusedAsNoNumber(notNumbers, "numero delle condizioni di carico", beam.conditionCount);
  if (!refused.empty()) return refused;
  refused = refusedCount("numero delle campate", beam.spanCount, beam.spanCountText, maxSpans,
                                     "ammessi i numeri interi da 1 a 19");
  if (refused.empty()) {
    refused = refusedCount("numero delle condizioni di carico", beam.conditionCount, beam.conditionCountText,
                           maxConditions, "ammessi i numeri interi da 1 a 57");
  }
  if (!refused.empty()) return refused;

  const int spans = static_cast<int>(beam.spanCount);
  const int conditions = static_cast<int>(beam.conditionCount);
  for (int i = 1; i <= spans && refused.empty(); ++i) {
    refused = refusedNumber(notNumbers, "luce della campata " + std::to_string(i), beam.spanLength[i], beam.spanLengthText[i],
                            spanLengthAccepted(beam.spanLength[i]), "maggiore di 0");
  }
  for (int k = 1; k <= conditions && refused.empty(); ++k) {
    for (int i = 1; i <= spans && refused.empty(); ++i) {
      const std::string where = " della campata " + std::to_string(i) + ", condizione di carico " + std::to_string(k);
      refused = refusedNumber(notNumbers, "Q" + where, beam.q[i][k], beam.qText[i][k]);
      if (refused.empty()) refused = refusedNumber(notNumbers, "MS" + where, beam.ms[i][k], beam.msText[i][k]);
      if (refused.empty()) refused = refusedNumber(notNumbers, "MD" + where, beam.md[i][k], beam.mdText[i][k]);
    }
  }
  if (!refused.empty()) return refused;

  refused = refusedNumber(notNumbers, "Scala Momento", options.momentScale, options.momentScaleText,
                          scaleAccepted(options.momentScale), "diversa da 0");
  if (refused.empty()) {
    refused = refusedNumber(notNumbers, "Scala Lunghezze", options.lengthScale, options.lengthScaleText,
                            scaleAccepted(options.lengthScale), "diversa da 0");
  }
  if (refused.empty() && !isYesOrNo(options.shearWanted)) {
    refused = refusal("Diagramma del Taglio", platform::cp437ToUtf8(options.shearWanted), "ammessi S e N");
  }
  if (refused.empty() && options.shearWanted == "S") {
    refused = refusedNumber(notNumbers, "Scala Taglio", options.shearScale, options.shearScaleText,
                            shearScaleAccepted(options.shearScale, options.shearWanted),
                            "diversa da 0 col diagramma del taglio");
    if (refused.empty()) {
      refused = refusedNumber(notNumbers, "Distanza degli Assi", options.axisDistance, options.axisDistanceText);
    }
  }
  if (refused.empty() && names != NameCheck::none) {
    refused = refusedDrawingName(options.drawingName, names == NameCheck::anyPath);
  }
  return refused;
}

int runBatch(const Edition& edition, const std::vector<std::string>& args, platform::FileSystem& files,
             platform::Clock& clock, std::ostream& out, std::ostream& err) {
  const CommandLine line = parseCommandLine(edition, args);
  if (!line.error.empty()) {
    err << edition.programName << ": " << line.error << "\n"
        << "Prova '" << edition.programName << " --help'.\n";
    return batchStatus::wrongCommandLine;
  }
  if (line.help) {
    printHelp(edition, out);
    return batchStatus::allDrawn;
  }
  if (line.version) {
    out << edition.programName << ' ' << TRAVEX_VERSION << '\n';
    return batchStatus::allDrawn;
  }
  BatchRun run(edition, line, files, clock, out, err);
  bool allDrawn = true;
  for (const std::string& dataFile : line.dataFiles) {
    allDrawn = run.draw(dataFile) && allDrawn;
  }
  out.flush();
  return allDrawn ? batchStatus::allDrawn : batchStatus::someFailed;
}

}  // namespace travex
