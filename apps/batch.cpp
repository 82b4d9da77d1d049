#include "apps/batch.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <system_error>
#include <tuple>

#include "cycle/file_error.h"
#include "datafile/beam_file.h"
#include "model/acceptance.h"
#include "model/drawing_limits.h"
#include "model/typed_number.h"
#include "output/pdf_sheet.h"
#include "output/values_table.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "solver/beam_solver.h"
#include "spreadsheet/beam_sheet.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/sheet_file.h"

#ifndef TRAVEX_VERSION
#define TRAVEX_VERSION "0"
#endif

namespace travex {
namespace {

// A value as the data file gives it: its text, or the number when the text
// is empty.
std::string shown(float value, const std::string& text) {
  if (!text.empty()) return platform::cp437ToUtf8(text);
  char digits[32];
  const auto done = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, done.ptr);
}

std::string refusal(const std::string& label, const std::string& value, std::string_view rule) {
  return refusalText(label, value, rule);
}

// What the reading found wrong with the recorded values, as batch drawing
// refuses it: a number field whose text is no number, and a value whose
// text does not read as its number.
struct Findings {
  const std::vector<NotANumber>& notNumbers;
  const std::vector<Discord>& discords;
};

// A number field whose text is no number is refused with that text, though
// the screens would read it as their field does; a value whose text and
// number disagree, with both.
std::string refusedAsRead(const Findings& found, const std::string& label, const float& value) {
  for (const NotANumber& n : found.notNumbers)
    if (n.value == &value) return refusal(label, platform::cp437ToUtf8(n.text), ruleText::notANumber);
  for (const Discord& d : found.discords)
    if (d.value == &value) return discordText(label, platform::cp437ToUtf8(d.number), platform::cp437ToUtf8(d.text));
  return {};
}

// A count is refused as recorded: its text where that says the recorded
// number, else the number itself (a count of 1.5 recorded with no text is
// named 1.5, the number the refusal is about).
std::string refusedCount(const Findings& found, const char* label, const float& count, const std::string& text,
                         int limit, std::string_view rule) {
  if (std::string refused = refusedAsRead(found, label, count); !refused.empty()) return refused;
  if (recordedCountAccepted(count, text, limit)) return {};
  const bool textSaysCount = countTextNumber(text) == count;
  return refusal(label, shown(count, textSaysCount ? text : std::string()), rule);
}

// Any recorded number must be a number, read as its text says, and one that
// can be drawn; `accepted` is the screen's own rule for the value, refused
// with `rule`.
std::string refusedNumber(const Findings& found, const std::string& label, const float& value,
                          const std::string& text, bool accepted = true, std::string_view rule = {}) {
  if (std::string refused = refusedAsRead(found, label, value); !refused.empty()) return refused;
  if (!recordedNumberAccepted(value)) return refusal(label, shown(value, text), ruleText::outOfRange);
  if (!accepted) return refusal(label, shown(value, text), rule);
  return {};
}

// A drawing name read from a data file is outside input: drawn only where a
// name field could hold it, never climbing out of a folder or naming a
// folder, and beside the current folder unless recorded paths are followed.
std::string refusedDrawingName(const std::string& name, bool followRecordedPaths) {
  const char* const label = "nome del file di disegno";
  if (!drawingNameGiven(name)) return std::string(label) + " mancante";
  const std::string shownName = platform::cp437ToUtf8(name);
  const std::string_view path(name);
  if (path.find("..") != std::string_view::npos) return refusal(label, shownName, ruleText::climbingName);
  if (!drawingNameAccepted(name)) return refusal(label, shownName, ruleText::drawingName);
  if (isFolderSeparator(path.back())) return refusal(label, shownName, ruleText::folderName);
  if (!followRecordedPaths) {
    if (isFolderSeparator(path.front())) return refusal(label, shownName, ruleText::absoluteName);
    if (path.find(':') != std::string_view::npos) return refusal(label, shownName, ruleText::nameOnADrive);
  }
  return {};
}

// Whether a data file name that could not be opened is a pattern that
// matched no file: wildcards ("*", "?") in its last part that the shell, or
// the program on Windows, left as they were.
bool namesNoFile(const std::string& name, platform::RuntimeError failed) {
  using code = platform::RuntimeError;
  if (failed != code::fileNotFound && failed != code::badFileName && failed != code::pathNotFound) return false;
  const std::size_t lastPart = name.find_last_of("\\/:");
  return name.find_first_of("*?", lastPart == std::string::npos ? 0 : lastPart + 1) != std::string::npos;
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
  // The data file as named, or with ".cad" (or ".CAD") added, read as
  // batch drawing reads it: its counts as recorded, not fitted to the
  // tables. "" or why it cannot be read; `failed` is the file error, if any.
  std::string readDataFile(const std::string& dataFile, Records& records, RecordedCounts& recorded,
                           platform::RuntimeError& failed) {
    Beam& beam = records.beam;
    platform::RuntimeError firstError = platform::RuntimeError::none;
    const platform::FileErrorReporter report = [&firstError](platform::RuntimeError code) {
      if (firstError == platform::RuntimeError::none) firstError = code;
    };
    // The reader fits counts that the tables cannot hold (20 spans become
    // 19, 2.5 become 2), as the screens need; batch drawing refuses such a
    // file instead, naming the count as recorded.
    readBeamFile(dataFile, beam, records.options, files_, report, &recorded);
    failed = firstError;
    if (firstError != platform::RuntimeError::none) return batchErrorMessage(firstError);
    if (recorded.read) {
      beam.spanCount = recorded.spanCount;
      beam.spanCountText = recorded.spanCountText;
      beam.conditionCount = recorded.conditionCount;
      beam.conditionCountText = recorded.conditionCountText;
    }
    // The screen turns the answer into capitals before it checks it.
    toCapitals(records.options.shearWanted);
    return {};
  }

  // A sheet, read and checked as a data file is; "" or why it is refused.
  std::string readSheet(const std::string& sheetFile, Records& records, spreadsheet::SheetReading& reading,
                        platform::RuntimeError& failed) {
    std::string bytes;
    failed = spreadsheet::readSheetFile(platform::hostPath(sheetFile), files_, bytes, spreadsheet::CsvLimits{}.maxBytes);
    if (failed != platform::RuntimeError::none) return batchErrorMessage(failed);
    reading = spreadsheet::readBeamSheet(bytes, records.beam, records.options, records.solver);
    toCapitals(records.options.shearWanted);
    return reading.refusal;
  }

  // --foglio: the sheet of a data file beside it, or under the name of -o.
  bool writeSheetOf(const std::string& dataFile) {
    auto records = std::make_unique<Records>();
    RecordedCounts recorded;
    platform::RuntimeError failed = platform::RuntimeError::none;
    if (std::string refused = readDataFile(dataFile, *records, recorded, failed); !refused.empty()) {
      return failed != platform::RuntimeError::none && namesNoFile(dataFile, failed) ? noMatch(dataFile)
                                                                                     : fail(dataFile, refused);
    }
    if (const std::string refused = refusedRecordedValue(records->beam, records->options, NameCheck::none,
                                                         recorded.notNumbers, recorded.discords);
        !refused.empty()) {
      return fail(dataFile, refused);
    }
    std::string sheetFile = line_.output ? *line_.output : spreadsheet::sheetNameOf(dataFile);
    if (!spreadsheet::isSheetName(sheetFile)) sheetFile += ".csv";
    const std::string path = platform::hostPath(sheetFile);
    const platform::RuntimeError written =
        spreadsheet::writeSheetFile(path, spreadsheet::beamSheetBytes(records->beam, records->options), files_,
                              platform::Durability::synced);
    if (written != platform::RuntimeError::none) return fail(dataFile, path + ": " + batchErrorMessage(written));
    out_ << dataFile << ": " << path << " scritto\n";
    return true;
  }

  bool drawOrReport(const std::string& dataFile) {
    if (line_.sheets) return writeSheetOf(dataFile);
    auto records = std::make_unique<Records>();
    Beam& beam = records->beam;
    DrawingOptions& options = records->options;
    platform::RuntimeError firstError = platform::RuntimeError::none;
    const platform::FileErrorReporter report = [&firstError](platform::RuntimeError code) {
      if (firstError == platform::RuntimeError::none) firstError = code;
    };

    const bool fromSheet = spreadsheet::isSheetName(dataFile);
    RecordedCounts recorded;
    spreadsheet::SheetReading reading;
    platform::RuntimeError unread = platform::RuntimeError::none;
    if (std::string refused = fromSheet ? readSheet(dataFile, *records, reading, unread)
                                        : readDataFile(dataFile, *records, recorded, unread);
        !refused.empty()) {
      return unread != platform::RuntimeError::none && namesNoFile(dataFile, unread) ? noMatch(dataFile)
                                                                                     : fail(dataFile, refused);
    }
    // The solver's input: the command line's, and a sheet's own where the
    // command line gives none; a spans table's loads arranged at once.
    if (fromSheet) {
      if (std::string refused = prepareSolver(*records, &reading); !refused.empty()) return fail(dataFile, refused);
      if (reading.table == spreadsheet::SheetTable::spans) {
        if (std::string refused = arrangeConditions(beam, records->solver); !refused.empty()) {
          return fail(dataFile, refused);
        }
      }
    }
    // A sheet's Tratteggio row holds unless --no-hatch is given.
    if (line_.noHatch || !reading.hatchingGiven) options.hatched = line_.noHatch ? "N" : "S";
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
    if (const std::string refused = refusedRecordedValue(beam, options, fromSheet ? NameCheck::none : names,
                                                         recorded.notNumbers, recorded.discords);
        !refused.empty()) {
      return fail(dataFile, refused);
    }
    // A sheet's drawing name is refused naming its cell.
    if (fromSheet && names != NameCheck::none) {
      if (const std::string refused = refusedDrawingName(options.drawingName, names == NameCheck::anyPath);
          !refused.empty()) {
        return fail(dataFile, reading.nameCell.empty() ? refused : reading.nameCell + ": " + refused);
      }
    }
    if (!solve(dataFile, *records, fromSheet)) return false;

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
    const std::string tableFile = platform::hostPath(options.drawingName + valuesTableEnding);
    if (result.complete && !result.tableWritten) {
      drawn_.emplace(drawingKey, dataFile);
      return fail(dataFile, tableFile + ": " +
                                (firstError != platform::RuntimeError::none ? batchErrorMessage(firstError)
                                                                            : "tabella incompleta"));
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
    if (options.extras.table) out_ << ", " << tableFile << " scritto";
    out_ << '\n';
    return true;
  }

  // What the command line asks of the solver, on the beam as read: the check
  // of its typed moments (a report), then its conditions arranged or its
  // moments computed, then the beam recorded as it will be drawn. False when
  // the file is not to be drawn (and said why).
  // The solver's input of a beam as read (records.solver): the command
  // line's ends and factors, or a sheet's own where the command line gives
  // none; the lists of one value a span from the command line, or a sheet's
  // spans table. "" or why a list is wrong.
  std::string prepareSolver(Records& records, const spreadsheet::SheetReading* sheet) {
    SolverInput& solver = records.solver;
    const SolverInput fromSheet = solver;
    solver = line_.solver;
    if (sheet != nullptr) {
      if (!line_.endsGiven) {
        if (sheet->given.leftEnd) solver.leftEnd = fromSheet.leftEnd;
        if (sheet->given.rightEnd) solver.rightEnd = fromSheet.rightEnd;
      }
      if (!line_.factorsGiven) {
        if (sheet->given.permanentFactor) {
          solver.permanentFactor = fromSheet.permanentFactor, solver.permanentFactorText = fromSheet.permanentFactorText;
        }
        if (sheet->given.variableFactor) {
          solver.variableFactor = fromSheet.variableFactor, solver.variableFactorText = fromSheet.variableFactorText;
        }
      }
      if (sheet->given.stiffness) solver.stiffness = fromSheet.stiffness, solver.stiffnessText = fromSheet.stiffnessText;
      if (sheet->given.permanent) solver.permanent = fromSheet.permanent, solver.permanentText = fromSheet.permanentText;
      if (sheet->given.variable) solver.variable = fromSheet.variable, solver.variableText = fromSheet.variableText;
    }
    const int spans = static_cast<int>(records.beam.spanCount);
    for (const auto& list : {line_.stiffness, line_.permanent, line_.variable}) {
      if (!list) continue;
      if (static_cast<int>(list->texts.size()) != spans) {
        wrongList = true;
        return std::string("l'opzione ") + list->option + " vuole " + std::to_string(spans) +
               (spans == 1 ? " valore, uno" : " valori, uno") + " per campata, non " +
               std::to_string(list->texts.size());
      }
    }
    auto take = [spans](const std::optional<CommandLine::SpanList>& list, SpanTable<float>& values,
                        SpanTable<std::string>& texts) {
      if (!list) return;
      for (int i = 1; i <= spans; ++i) {
        texts[i] = list->texts[static_cast<std::size_t>(i - 1)];
        values[i] = typedNumberValue(texts[i]);
      }
    };
    take(line_.stiffness, solver.stiffness, solver.stiffnessText);
    take(line_.permanent, solver.permanent, solver.permanentText);
    take(line_.variable, solver.variable, solver.variableText);
    return {};
  }

  // `prepared`: records.solver already holds the input (a sheet's).
  bool solve(const std::string& dataFile, Records& records, bool prepared) {
    Beam& beam = records.beam;
    if (!prepared) {
      if (std::string refused = prepareSolver(records, nullptr); !refused.empty()) return fail(dataFile, refused);
    }
    if (line_.check) reportCheck(dataFile, beam, records.solver);
    std::string refused;
    if (line_.arrange) {
      refused = arrangeConditions(beam, records.solver);
    } else if (line_.compute) {
      refused = computeMoments(beam, records.solver);
    }
    if (!refused.empty()) return fail(dataFile, refused);
    records.options.loadedSpans = loadedSpansTexts(beam, records.solver);

    if (line_.record) {
      platform::RuntimeError firstError = platform::RuntimeError::none;
      const platform::FileErrorReporter report = [&firstError](platform::RuntimeError code) {
        if (firstError == platform::RuntimeError::none) firstError = code;
      };
      writeBeamFile(*line_.record, beam, records.options, files_, report);
      const std::string recordFile = platform::hostPath(*line_.record + ".cad");
      if (firstError != platform::RuntimeError::none)
        return fail(dataFile, recordFile + ": " + batchErrorMessage(firstError));
      out_ << dataFile << ": " << recordFile << " registrato\n";
    }
    return true;
  }

  // The check of the typed moments of every condition: one line a finding
  // on standard output, or one saying there is none; why it cannot be done
  // on standard error. Never a refusal.
  void reportCheck(const std::string& dataFile, const Beam& beam, const SolverInput& input) {
    std::string refusal;
    const ContinuousBeam solved = continuousBeamOf(beam, input, refusal);
    int found = 0;
    for (int k = 1; k <= static_cast<int>(beam.conditionCount) && refusal.empty(); ++k) {
      for (const MomentFinding& finding : checkCondition(beam, input, k, refusal)) {
        out_ << dataFile << ": verifica: " << findingText(solved, finding) << '\n';
        ++found;
      }
    }
    if (!refusal.empty()) {
      err_ << edition_.programName << ": " << dataFile << ": verifica non eseguita: " << refusal << '\n';
    } else if (found == 0) {
      out_ << dataFile << ": verifica: i momenti battuti soddisfano le equazioni dei tre momenti\n";
    }
  }

  // A name with wildcards that matched no file.
  bool noMatch(const std::string& pattern) {
    err_ << edition_.programName << ": nessun file corrisponde a " << pattern << '\n';
    return false;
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

 public:
  bool wrongList = false;  // a list of the command line did not fit a beam's spans
};

}  // namespace

std::string batchErrorMessage(platform::RuntimeError code) {
  std::string_view message = fileErrorMessage(code);
  if (message.empty()) return std::string(platform::standardErrorText(code));
  const auto first = message.find_first_not_of(' ');
  const auto last = message.find_last_not_of(' ');
  return std::string(message.substr(first, last - first + 1));
}

namespace {

// A recorded beam and how it is checked, as the rules below see it.
struct Recorded {
  const Beam& beam;
  const DrawingOptions& options;
  NameCheck names;
  Findings found;

  bool shear() const { return options.shearWanted == "S"; }
  // A recorded number of the drawing options, under the screen's rule.
  std::string number(const char* label, const float& value, const std::string& text, bool accepted = true,
                     std::string_view rule = {}) const {
    return refusedNumber(found, label, value, text, accepted, rule);
  }
};

// A drawing that could not be written whole, a part of it past the largest
// coordinate the writers write exactly, named by the scale (or the distance
// between the axes) that puts that part out of reach, and the part.
std::string refusedUnwritablePart(const Recorded& r) {
  using Kind = drawingLimits::UnwritablePart::Kind;
  const drawingLimits::UnwritablePart part = drawingLimits::firstUnwritablePart(r.beam, r.options);
  const std::string where = " della campata " + std::to_string(part.span) + ", condizione di carico " +
                            std::to_string(part.condition) + ",";
  const DrawingOptions& o = r.options;
  switch (part.kind) {
    case Kind::none: return {};
    case Kind::span:
      return refusal("Scala Lunghezze", o.lengthScaleText,
                     ruleText::pastLargestCoordinate("la campata " + std::to_string(part.span)));
    case Kind::shearAxis:
      return refusal("Distanza degli Assi", o.axisDistanceText, ruleText::pastLargestCoordinate("l'asse del taglio"));
    case Kind::moment:
      return refusal("Scala Momento", o.momentScaleText,
                     ruleText::pastLargestCoordinate("il diagramma del momento" + where));
    case Kind::shear:
      return refusal("Scala Taglio", o.shearScaleText, ruleText::pastLargestCoordinate("il diagramma del taglio" + where));
  }
  return {};
}

// The span lengths, then the loads condition by condition, each span's
// Q, MS and MD in turn.
std::string refusedSpansAndLoads(const Recorded& r) {
  const Beam& beam = r.beam;
  const int spans = static_cast<int>(beam.spanCount);
  const int conditions = static_cast<int>(beam.conditionCount);
  for (int i = 1; i <= spans; ++i) {
    if (std::string refused = refusedNumber(r.found, "luce della campata " + std::to_string(i), beam.spanLength[i],
                                            beam.spanLengthText[i], spanLengthAccepted(beam.spanLength[i]),
                                            ruleText::spanLength);
        !refused.empty()) {
      return refused;
    }
  }
  for (int k = 1; k <= conditions; ++k) {
    for (int i = 1; i <= spans; ++i) {
      const std::string where = " della campata " + std::to_string(i) + ", condizione di carico " + std::to_string(k);
      for (const auto& [name, value, text] : {std::tuple{"Q", &beam.q[i][k], &beam.qText[i][k]},
                                              std::tuple{"MS", &beam.ms[i][k], &beam.msText[i][k]},
                                              std::tuple{"MD", &beam.md[i][k], &beam.mdText[i][k]}}) {
        if (std::string refused = refusedNumber(r.found, name + where, *value, *text); !refused.empty()) {
          return refused;
        }
      }
    }
  }
  return {};
}

// The rules a recorded beam must pass, in the order they are tried; the
// first refusal is the one named.
using RecordedRule = std::string (*)(const Recorded& r);
constexpr RecordedRule recordedRules[] = {
    [](const Recorded& r) {
      return refusedCount(r.found, "numero delle campate", r.beam.spanCount, r.beam.spanCountText, maxSpans,
                          ruleText::spanCount);
    },
    [](const Recorded& r) {
      return refusedCount(r.found, "numero delle condizioni di carico", r.beam.conditionCount,
                          r.beam.conditionCountText, maxConditions, ruleText::conditionCount);
    },
    refusedSpansAndLoads,
    [](const Recorded& r) {
      return r.number("Scala Momento", r.options.momentScale, r.options.momentScaleText,
                      scaleAccepted(r.options.momentScale), ruleText::scale);
    },
    [](const Recorded& r) {
      return r.number("Scala Lunghezze", r.options.lengthScale, r.options.lengthScaleText,
                      scaleAccepted(r.options.lengthScale), ruleText::scale);
    },
    [](const Recorded& r) {
      if (isYesOrNo(r.options.shearWanted)) return std::string();
      return refusal("Diagramma del Taglio", platform::cp437ToUtf8(r.options.shearWanted), ruleText::answer);
    },
    [](const Recorded& r) {
      if (!r.shear()) return std::string();
      return r.number("Scala Taglio", r.options.shearScale, r.options.shearScaleText,
                      shearScaleAccepted(r.options.shearScale, r.options.shearWanted),
                      ruleText::shearScale);
    },
    [](const Recorded& r) {
      if (!r.shear()) return std::string();
      return r.number("Distanza degli Assi", r.options.axisDistance, r.options.axisDistanceText);
    },
    [](const Recorded& r) {
      if (r.names == NameCheck::none) return std::string();
      return refusedDrawingName(r.options.drawingName, r.names == NameCheck::anyPath);
    },
    refusedUnwritablePart,
};

}  // namespace

std::string refusedRecordedValue(const Beam& beam, const DrawingOptions& options, NameCheck names,
                                 const std::vector<NotANumber>& notNumbers, const std::vector<Discord>& discords) {
  const Recorded recorded{beam, options, names, {notNumbers, discords}};
  for (const RecordedRule rule : recordedRules) {
    if (std::string refused = rule(recorded); !refused.empty()) return refused;
  }
  return {};
}

int runBatch(const Edition& edition, const CommandLine& line, platform::FileSystem& files, platform::Clock& clock,
             std::ostream& out, std::ostream& err) {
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
  if (run.wrongList) return batchStatus::wrongCommandLine;
  return allDrawn ? batchStatus::allDrawn : batchStatus::someFailed;
}

}  // namespace travex
