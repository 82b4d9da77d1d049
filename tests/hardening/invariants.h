// What must hold whatever keys arrive: checked on the console and the
// records while the program waits for a key, and on the records whenever a
// drawing is written. Each check gives "" when all is well, or what is wrong.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/beam_file.h"
#include "model/records.h"
#include "entry/layout.h"
#include "platform/console.h"

namespace travex::hardening {

// The data-entry screen on display, told by its fixed texts.
enum class ScreenName { unknown, opening, counts, lengths, loads, options };

inline const char* screenLabel(ScreenName s) {
  switch (s) {
    case ScreenName::opening: return "opening";
    case ScreenName::counts: return "counts";
    case ScreenName::lengths: return "span lengths";
    case ScreenName::loads: return "load conditions";
    case ScreenName::options: return "drawing options";
    default: return "unknown";
  }
}

inline bool rowHas(const platform::Console& console, int row, std::string_view text) {
  return console.rowText(row).find(text) != std::string::npos;
}

inline ScreenName screenShown(const platform::Console& console) {
  if (rowHas(console, 10, "Vuoi utilizzare dati registrati")) return ScreenName::opening;
  if (rowHas(console, 14, "Inserisci il  numero")) return ScreenName::counts;
  if (rowHas(console, 2, "LUNGHEZZA DELLE CAMPATE")) return ScreenName::lengths;
  if (rowHas(console, 1, "CONDIZIONE DI CARICO NUMERO")) return ScreenName::loads;
  if (rowHas(console, 8, "Scala Momento")) return ScreenName::options;
  return ScreenName::unknown;
}

inline bool helpOpen(const platform::Console& console) {
  return console.rowText(4).substr(36, 6) == " Help ";
}

struct FieldCells {
  int row, first, last;
};

// The solver's window that F2 opens over the load-condition table, told by
// its title on the top line of its frame.
inline bool solverWindowOpen(const platform::Console& console) {
  return rowHas(console, 2, " Calcolo della trave ");
}

// Its fields: the ends, the task, the two factors, and the stiffness, G and
// P of every span it shows.
inline std::vector<FieldCells> solverWindowFields(const platform::Console& console, const EntryLayout& layout) {
  std::vector<FieldCells> fields = {{3, 31, 31}, {3, 63, 63}, {6, 22, 22}, {9, 41, 45}, {9, 59, 63}};
  for (int row = 12; row <= 21; ++row) {
    if (console.rowText(row).substr(5, 9) != "Campata n") continue;
    fields.push_back({row, 31, 35});
    fields.push_back({row, 41, 41 + layout.loadWidth - 1});
    fields.push_back({row, 53, 53 + layout.loadWidth - 1});
  }
  return fields;
}

// The fields of a screen, as (row, first column, last column).
inline std::vector<FieldCells> fieldsOf(ScreenName screen, const EntryLayout& layout, const Beam& beam) {
  std::vector<FieldCells> fields;
  int spans = beam.spanCount >= 1 && beam.spanCount <= maxSpans ? static_cast<int>(beam.spanCount) : maxSpans;
  switch (screen) {
    case ScreenName::opening:
      fields = {{10, 58, 58}, {12, 47, 79}, {14, 58, 58}, {16, 47, 79}};
      break;
    case ScreenName::counts:
      fields = {{14, 60, 61}, {16, 60, 61}};
      break;
    case ScreenName::lengths:
      for (int i = 1; i <= spans; ++i) fields.push_back({i + 4, 50, layout.lengthLastColumn});
      break;
    case ScreenName::loads:
      for (int i = 1; i <= spans; ++i)
        for (int first : layout.loadFirstColumn) fields.push_back({i + 4, first, first + layout.loadWidth - 1});
      break;
    case ScreenName::options:
      fields = {{6, 60, 60}, {8, 60, 64}, {10, 60, 64}, {12, 60, 64}, {14, 60, 64}, {16, 60, 60}, {18, 29, 64}};
      break;
    case ScreenName::unknown:
      break;
  }
  return fields;
}

// A visible cursor stands inside a field of the screen on display; while
// the help window is open the cursor is hidden.
inline std::string cursorFault(const platform::Console& console, const EntryLayout& layout, const Beam& beam) {
  int row = console.cursorRow(), column = console.cursorColumn();
  if (row < 1 || row > platform::screenRows || column < 1 || column > platform::screenColumns)
    return "cursor outside the screen at (" + std::to_string(row) + ", " + std::to_string(column) + ")";
  if (!console.cursorVisible()) return {};
  std::string where = " at (" + std::to_string(row) + ", " + std::to_string(column) + ")";
  if (helpOpen(console)) return "cursor visible over the help window" + where;
  if (solverWindowOpen(console)) {
    for (const FieldCells& f : solverWindowFields(console, layout))
      if (row == f.row && column >= f.first && column <= f.last) return {};
    return "cursor outside every field of the solver's window" + where;
  }
  ScreenName screen = screenShown(console);
  if (screen == ScreenName::unknown) return "cursor visible on no known screen" + where;
  for (const FieldCells& f : fieldsOf(screen, layout, beam))
    if (row == f.row && column >= f.first && column <= f.last) return {};
  return std::string("cursor outside every field of the ") + screenLabel(screen) + " screen" + where;
}

// No held text is longer than the field it is typed in, in every entry of
// every table (also beyond the current counts), but for a text read whole
// from a data file (of the other edition, or made by hand), which the
// screens show with the mark of a wider text: that one is never longer than
// a reading keeps.
inline std::string heldTextFault(const Records& r, const EntryLayout& layout) {
  std::string fault;
  auto check = [&fault](const std::string& text, std::size_t width, auto&& name) {
    if (!fault.empty() || text.size() <= width || text.size() <= keptTextWidth) return;
    fault = name() + " holds \"" + text + "\", longer than its " + std::to_string(width) + " cells";
  };
  auto named = [](const char* name) { return [name] { return std::string(name); }; };
  auto entry = [](const char* table, int i, int k = 0) {
    return [=] {
      return std::string(table) + "[" + std::to_string(i) + "]" + (k ? "[" + std::to_string(k) + "]" : "");
    };
  };
  std::size_t lengthWidth = static_cast<std::size_t>(layout.lengthLastColumn - 50 + 1);
  std::size_t loadWidth = static_cast<std::size_t>(layout.loadWidth);
  const Beam& b = r.beam;
  check(b.spanCountText, countTextWidth, named("spanCountText"));
  check(b.conditionCountText, countTextWidth, named("conditionCountText"));
  for (int i = 1; i <= maxSpans; ++i) {
    check(b.spanLengthText[i], lengthWidth, entry("spanLengthText", i));
    for (int k = 1; k <= maxConditions; ++k) {
      check(b.qText[i][k], loadWidth, entry("qText", i, k));
      check(b.msText[i][k], loadWidth, entry("msText", i, k));
      check(b.mdText[i][k], loadWidth, entry("mdText", i, k));
    }
  }
  const DrawingOptions& o = r.options;
  check(o.shearWanted, 1, named("shearWanted"));
  check(o.hatched, 1, named("hatched"));
  check(o.momentScaleText, scaleTextWidth, named("momentScaleText"));
  check(o.shearScaleText, scaleTextWidth, named("shearScaleText"));
  check(o.lengthScaleText, scaleTextWidth, named("lengthScaleText"));
  check(o.axisDistanceText, scaleTextWidth, named("axisDistanceText"));
  check(o.drawingName, recordedNameWidth, named("drawingName"));
  check(r.choice.useStored, 1, named("useStored"));
  check(r.choice.record, 1, named("record"));
  check(r.choice.readName, fileNameWidth, named("readName"));
  check(r.choice.recordName, fileNameWidth, named("recordName"));
  return fault;
}

inline bool wholeWithin(float v, int most) { return v >= 1 && v <= most && std::floor(v) == v; }

// The counts that the later screens and the writers size their loops by.
inline std::string countsFault(const Beam& beam) {
  if (!wholeWithin(beam.spanCount, maxSpans))
    return "spanCount " + std::to_string(beam.spanCount) + " is not a whole number from 1 to 19";
  if (!wholeWithin(beam.conditionCount, maxConditions))
    return "conditionCount " + std::to_string(beam.conditionCount) + " is not a whole number from 1 to 57";
  return {};
}

// The opening screen is left only with both questions answered S or N and
// a name for every S.
inline std::string choiceFault(const DataFileChoice& c) {
  auto answered = [](const std::string& a) { return a == "S" || a == "N"; };
  if (!answered(c.useStored) || !answered(c.record))
    return "the answers are \"" + c.useStored + "\" and \"" + c.record + "\"";
  if (c.useStored == "S" && c.readName.empty()) return "no name of the file to read";
  if (c.record == "S" && c.recordName.empty()) return "no name of the file to record";
  return {};
}

// What the screens must have refused before a drawing is written: counts
// out of their limits, a zero (or not finite) span length, moment or length
// scale, a zero shear scale with the shear diagram wanted, no name.
inline std::string drawingInputFault(const Beam& beam, const DrawingOptions& o) {
  std::string fault = countsFault(beam);
  if (!fault.empty()) return fault;
  auto usable = [](float v) { return v != 0 && std::isfinite(v); };
  for (int i = 1; i <= static_cast<int>(beam.spanCount); ++i)
    if (!usable(beam.spanLength[i]))
      return "spanLength[" + std::to_string(i) + "] is " + std::to_string(beam.spanLength[i]);
  if (!usable(o.momentScale)) return "momentScale is " + std::to_string(o.momentScale);
  if (!usable(o.lengthScale)) return "lengthScale is " + std::to_string(o.lengthScale);
  if (o.shearWanted == "S" && !usable(o.shearScale))
    return "shearScale is " + std::to_string(o.shearScale) + " with the shear diagram wanted";
  if (o.drawingName.empty()) return "the drawing name is empty";
  if (o.drawingName.size() > drawingNameWidth) return "the drawing name is longer than its field";
  return {};
}

}  // namespace travex::hardening
