/*
 * Lays a framed window over the load table, edits the solver's input in it field by field and, on
 * PgDn, checks the values and starts the chosen task. solverWindow saves the screen, lets
 * SolverWindow draw and walk the fields, then restores what was underneath. A field is one running
 * number, which placeOf turns into screen cells and numberOf into the record behind it. Both the
 * drawing and the placing of span fields depend on `top`, so a change of it needs a redraw. Typed
 * values go straight into the input record and outlive the window.
 */
#include "entry/solver_window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "entry/form.h"
#include "model/acceptance.h"
#include "screen/help.h"
#include "screen/primitives.h"
#include "solver/beam_solver.h"

namespace travex {

namespace {

using form::Ending;
using form::Place;

// The frame and its shadow (two columns right, one row below), over rows 2
// to 24 of the table; the key legend on row 25 stays in sight.
constexpr int windowLeft = 4;
constexpr int windowTop = 2;
constexpr int frameRight = 77;
constexpr int frameBottom = 23;
constexpr int savedRight = frameRight + 2;
constexpr int savedBottom = frameBottom + 1;
constexpr int insideLeft = windowLeft + 1;
// 77 - 4 - 1 = 72 cells, columns 5 to 76, so a full line leaves both borders untouched.
constexpr std::size_t insideWidth = frameRight - windowLeft - 1;

constexpr int endsRow = 3;
constexpr int taskRow = 6;
constexpr int factorsRow = 9;
constexpr int headerRow = 11;
constexpr int firstSpanRow = 12;
constexpr int spanRows = 10;  // rows 12-21: the spans from `top` on
constexpr int messageRow = 22;
constexpr int moreColumn = 70;  // the arrows of spans above and below
constexpr int textColumn = 6;
// 77 - 2 - 6 = 69 characters, columns 6 to 74; column 75 stays blank and the report's arrows stand
// in column 76.
constexpr std::size_t reportWidth = frameRight - 2 - textColumn;  // up to a blank before the arrows

constexpr Place leftEndField{endsRow, 31, 31};
constexpr Place rightEndField{endsRow, 63, 63};
constexpr Place taskField{taskRow, 22, 22};
constexpr Place permanentFactorField{factorsRow, 41, 45};
constexpr Place variableFactorField{factorsRow, 59, 63};
constexpr int lengthColumn = 21;
constexpr std::size_t lengthWidth = widestSpanLengthWidth;
constexpr int stiffnessColumn = 31;
constexpr int stiffnessWidth = 5;
constexpr int permanentColumn = 41;
constexpr int variableColumn = 53;

// The fields in the order Enter walks them: the two ends, the task, the
// two factors, then per span its stiffness, G and P.
constexpr int fixedFields = 5;
constexpr int fieldsPerSpan = 3;

// A line of the window's inside, blank but for the texts placed in it.
struct Line {
  std::string text = std::string(insideWidth, ' ');
  // Takes screen columns and returns the line so that calls can be chained. A part too long is cut
  // at the right end, which keeps the line at its full width and off the border. A column left of
  // the inside becomes a huge unsigned number and the part is dropped.
  Line& at(int column, std::string_view part) {
    const auto from = static_cast<std::size_t>(column - insideLeft);
    if (from < text.size())
      text.replace(from, std::min(part.size(), text.size() - from), part.substr(0, text.size() - from));
    return *this;
  }
};

void writeLine(Ui& ui, int row, const Line& line) { writeAt(ui, row, insideLeft, line.text); }

std::string capitalised(std::string text) {
  if (!text.empty()) text[0] = toCapital(text[0]);
  return text;
}

// A line of the report cut at spaces into lines of at most `width`
// characters, the later ones indented.
void appendWrapped(std::vector<std::string>& lines, std::string_view text, std::size_t width) {
  // With width 10, "abcd efgh ijkl" gives "abcd efgh" and then "ijkl" behind four blanks. The
  // width must be greater than that indent, or no room is left for text.
  std::string indent;
  while (text.size() + indent.size() > width) {
    const std::size_t room = width - indent.size();
    // The search may find a space at position `room` itself, because the cut leaves it out and the
    // piece is then exactly `room` long.
    std::size_t cut = text.rfind(' ', room);
    // A word without a usable space is split at the full room; a cut of 0 would take nothing off
    // and the loop would not end.
    if (cut == std::string_view::npos || cut == 0) cut = room;
    lines.push_back(indent + std::string(text.substr(0, cut)));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    indent = "    ";
  }
  lines.push_back(indent + std::string(text));
}

bool isTask(const std::string& task) { return task == "M" || task == "S" || task == "V"; }

// The records are held by reference, so an edit takes effect at once, whichever way the window
// closes. The number of spans is fixed when the window opens, and the numbering of the fields
// rests on it.
struct SolverWindow {
  Ui& ui;
  const EntryLayout& layout;
  Beam& beam;
  SolverInput& input;
  int condition;
  int spans;
  int top = 1;  // the first span shown
  LastKey key{};

  // Two spans give 5 + 3 * 2 = 11 fields, numbered 0 to 10. Field 9 is span 2, column 1 (G), and
  // fieldOf(2, 1) leads back to 9. spanOf and columnOf hold only for fields from 5 on.
  int fieldCount() const { return fixedFields + fieldsPerSpan * spans; }
  static int spanOf(int field) { return (field - fixedFields) / fieldsPerSpan + 1; }
  static int columnOf(int field) { return (field - fixedFields) % fieldsPerSpan; }
  static int fieldOf(int span, int column) { return fixedFields + fieldsPerSpan * (span - 1) + column; }

  Place placeOf(int field) const {
    switch (field) {
      case 0:
        return leftEndField;
      case 1:
        return rightEndField;
      case 2:
        return taskField;
      case 3:
        return permanentFactorField;
      case 4:
        return variableFactorField;
      default:
        break;
    }
    // The row counts from the first span shown: with top 3, span 5 is on row 14. The span has to
    // be in sight, so edit scrolls before it asks for the place.
    const int row = firstSpanRow + spanOf(field) - top;
    switch (columnOf(field)) {
      case 0:
        return {row, stiffnessColumn, stiffnessColumn + stiffnessWidth - 1};
      case 1:
        return {row, permanentColumn, permanentColumn + layout.loadWidth - 1};
      default:
        return {row, variableColumn, variableColumn + layout.loadWidth - 1};
    }
  }

  void writeNumber(const Place& place, const std::string& text) {
    form::writeField(ui, place, form::emptyNumberLook(place.width()), text);
  }

  void drawFixedParts() {
    writeLine(ui, endsRow,
              Line{}.at(textColumn, "Estremo sinistro (A/I/S)").at(40, "Estremo destro (A/I/S)"));
    writeLine(
        ui, endsRow + 1,
        Line{}.at(textColumn, "A appoggio   I incastro   S sbalzo (campata di estremit\x85 a mensola)"));
    writeLine(ui, endsRow + 2, Line{});
    writeLine(
        ui, taskRow,
        Line{}.at(textColumn, "Calcolo (M/S/V)").at(26, "M  momenti di ogni condizione dai suoi carichi Q"));
    writeLine(ui, taskRow + 1, Line{}.at(26, "S  schemi di carico da G e P di ogni campata"));
    writeLine(ui, taskRow + 2,
              Line{}.at(26, "V  verifica dei momenti della condizione " + std::to_string(condition)));
    writeLine(ui, factorsRow,
              Line{}.at(textColumn, "Coefficienti parziali:  permanenti").at(49, "variabili"));
    writeLine(ui, factorsRow + 1, Line{});
    // The fields come after the lines, since writeLine covers a row from border to border and
    // would wipe them.
    drawFields();
  }

  void drawFields() {
    form::writeField(ui, leftEndField, form::maskRun(1), input.leftEnd);
    form::writeField(ui, rightEndField, form::maskRun(1), input.rightEnd);
    form::writeField(ui, taskField, form::maskRun(1), input.windowTask);
    // Fields 3 and 4 are the two factors; their places do not depend on `top`.
    for (int field = 3; field < fixedFields; ++field) writeNumber(placeOf(field), numberOf(field).text);
    drawSpans();
  }

  void drawSpanHeader() {
    writeLine(ui, headerRow,
              Line{}
                  .at(textColumn, "CAMPATE")
                  .at(lengthColumn, "Luce (ml)")
                  .at(stiffnessColumn, "EJ/EJ1")
                  .at(permanentColumn, "G (Kg/ml)")
                  .at(variableColumn, "P (Kg/ml)"));
  }

  // Writes all ten rows, also those past the last span, so that nothing of an earlier drawing
  // remains there.
  void drawSpans() {
    drawSpanHeader();
    for (int r = 0; r < spanRows; ++r) {
      const int i = top + r;
      Line line;
      if (i <= spans) {
        line.at(textColumn, "Campata n\xF8 " + form::twoPositions(i));
        line.at(lengthColumn, fieldLook(beam.spanLengthText[static_cast<std::size_t>(i)], lengthWidth));
        // With 19 spans and top 10 the rows show spans 10 to 19: an arrow up on the first row and
        // none on the last.
        if (r == 0 && top > 1) line.at(moreColumn, "\x18");
        if (r == spanRows - 1 && i < spans) line.at(moreColumn, "\x19");
      }
      writeLine(ui, firstSpanRow + r, line);
      if (i > spans) continue;
      for (int c = 0; c < fieldsPerSpan; ++c)
        writeNumber(placeOf(fieldOf(i, c)), numberOf(fieldOf(i, c)).text);
    }
  }

  // The rows of spans follow the field being typed.
  void showSpanOf(int field) {
    if (field < fixedFields) return;
    const int i = spanOf(field);
    // Scrolls no further than needed. From top 1, span 12 lies past the last row and gives top 3,
    // showing spans 3 to 12; from top 10, span 4 becomes the first row.
    const int wanted = i < top ? i : i >= top + spanRows ? i - spanRows + 1 : top;
    if (wanted == top) return;
    top = wanted;
    drawSpans();
  }

  void showMessage(const std::string& message) {
    // The whole row is rewritten, so an empty message clears the one before.
    writeLine(ui, messageRow, Line{}.at(textColumn, capitalised(message)));
  }

  // A number of the window: its value and its text.
  struct Number {
    // Both refer into the input record, so the editor changes the value and its text there, not in
    // a copy.
    float& value;
    std::string& text;
  };
  // For fields from 3 on; the three letters before them have no number. The arrays per span are
  // indexed from 1.
  Number numberOf(int field) {
    if (field == 3) return {input.permanentFactor, input.permanentFactorText};
    if (field == 4) return {input.variableFactor, input.variableFactorText};
    const auto s = static_cast<std::size_t>(spanOf(field));
    if (columnOf(field) == 0) return {input.stiffness[s], input.stiffnessText[s]};
    if (columnOf(field) == 1) return {input.permanent[s], input.permanentText[s]};
    return {input.variable[s], input.variableText[s]};
  }

  // The letters of the ends and of the task, the numbers of the rest.
  void edit(int field) {
    // Has to come before placeOf, which works out the row from `top`.
    showSpanOf(field);
    const Place place = placeOf(field);
    if (field < 3) {
      std::string& letter = field == 0 ? input.leftEnd : field == 1 ? input.rightEnd : input.windowTask;
      form::editName(ui, place, letter, key.keyCode, key.scanCode, true);
      // Done after every edit, whatever key ended it, because isTask and the choice of task
      // compare with capitals only.
      toCapitals(letter);
      return;
    }
    const Number number = numberOf(field);
    form::editNumber(ui, place, number.value, number.text, key.keyCode, key.scanCode, true);
  }

  // The first field whose value the task cannot take, or -1.
  int refusedField() const {
    // The checks follow the order of the fields, so the cursor lands on the first one refused.
    if (!endKindOf(input.leftEnd)) return 0;
    if (!endKindOf(input.rightEnd)) return 1;
    if (!isTask(input.windowTask)) return 2;
    // The factors, G and P are checked only for task S; the ends and the stiffnesses are checked
    // for every task.
    const bool arranging = input.windowTask == "S";
    // A factor of 0 is accepted and a negative one refused, while G and P only have to be finite
    // and may be negative.
    const auto factorRefused = [](float f) { return !std::isfinite(f) || f < 0; };
    if (arranging && factorRefused(input.permanentFactor)) return 3;
    if (arranging && factorRefused(input.variableFactor)) return 4;
    for (int i = 1; i <= spans; ++i) {
      const auto s = static_cast<std::size_t>(i);
      if (!std::isfinite(input.stiffness[s]) || !(input.stiffness[s] > 0)) return fieldOf(i, 0);
      if (arranging && !std::isfinite(input.permanent[s])) return fieldOf(i, 1);
      if (arranging && !std::isfinite(input.variable[s])) return fieldOf(i, 2);
    }
    return -1;
  }

  // The report of the check in the rows of the spans, scrolled with Up and
  // Down (PgUp and PgDn by a page); Enter, F2 or Esc ends it.
  void showReport(const std::vector<std::string>& lines) {
    const int count = static_cast<int>(lines.size());
    // The highest first line that still fills the page: 25 lines give 15. Ten lines or fewer give
    // 0, so no arrow appears and each scroll key beeps.
    const int last = std::max(0, count - spanRows);
    int first = 0;
    writeLine(
        ui, headerRow,
        Line{}.at(textColumn, "Verifica dei momenti della condizione " + std::to_string(condition) + ":"));
    showMessage(count > spanRows ? "\x18 \x19 scorrono la verifica; Invio, F2 o ESC la chiudono"
                                 : "Invio, F2 o ESC chiudono la verifica");
    for (;;) {
      for (int r = 0; r < spanRows; ++r) {
        const int n = first + r;
        Line line;
        if (n < count) line.at(textColumn, lines[static_cast<std::size_t>(n)]);
        if (r == 0 && first > 0) line.at(frameRight - 1, "\x18");
        if (r == spanRows - 1 && first < last) line.at(frameRight - 1, "\x19");
        writeLine(ui, firstSpanRow + r, line);
      }
      const platform::Key k = nextKey(ui);
      if (k == platform::keyEnter || k == platform::keyEsc ||
          k == platform::Key::extended(platform::scan::f2))
        return;
      int wanted = first;
      if (k == platform::keyUp)
        wanted = first - 1;
      else if (k == platform::keyDown)
        wanted = first + 1;
      else if (k == platform::keyPgUp)
        wanted = first - spanRows;
      else if (k == platform::keyPgDn)
        wanted = first + spanRows;
      else {
        warningBeep(ui);
        continue;
      }
      // A page step is cut short at the ends: with `last` 15, PgDn from 8 asks for 18 and stops at
      // 15. It beeps only when the report could not move at all.
      const int bounded = std::clamp(wanted, 0, last);
      if (bounded == first) warningBeep(ui);
      first = bounded;
    }
  }

  // PgDn: the task on the values typed. False when it refused (the beep,
  // the message, `field` the one to type again).
  bool run(SolverWindowResult& result, int& field) {
    // Clears the words of an earlier refusal first; a value refused below gets only the beep and
    // the cursor.
    showMessage("");
    if (const int refused = refusedField(); refused >= 0) {
      warningBeep(ui);
      field = refused;
      return false;
    }
    // An empty refusal means success in all three tasks. `result` may already be set when a task
    // refuses, but walk uses it only when run returns true.
    std::string refusal;
    if (input.windowTask == "M") {
      refusal = computeMoments(beam, input);
      result = SolverWindowResult::momentsComputed;
    } else if (input.windowTask == "S") {
      refusal = arrangeConditions(beam, input);
      result = SolverWindowResult::conditionsArranged;
    } else {
      // Only the condition on screen is checked. The findings become wrapped lines, and a check
      // without findings still shows one line saying so.
      const std::vector<MomentFinding> findings = checkCondition(beam, input, condition, refusal);
      if (refusal.empty()) {
        const ContinuousBeam solved = continuousBeamOf(beam, input, refusal);
        std::vector<std::string> lines;
        for (const MomentFinding& finding : findings)
          appendWrapped(lines, findingText(solved, finding), reportWidth);
        if (lines.empty()) lines.push_back("nessuna differenza: i momenti soddisfano ogni appoggio");
        // Returns only when the report is closed; the window then closes too, with the result
        // `closed`.
        showReport(lines);
        result = SolverWindowResult::closed;
      }
    }
    if (refusal.empty()) return true;
    // The ends leave a mechanism, or the beam has no solution as typed.
    warningBeep(ui);
    showMessage(refusal);
    // Such a refusal belongs to no single value, so the cursor goes back to the first end.
    field = 0;
    return false;
  }

  SolverWindowResult walk() {
    int field = 0;
    for (;;) {
      // Runs on every turn, so a case that leaves `field` alone, such as the help or a beep, edits
      // the same field again.
      edit(field);
      switch (form::endingOf(key)) {
        case Ending::esc:
        case Ending::f2:
          return SolverWindowResult::closed;
        case Ending::pgDn: {
          SolverWindowResult result = SolverWindowResult::closed;
          // A refusal changes `field` through the reference, and the next turn puts the cursor
          // there.
          if (run(result, field)) return result;
          break;
        }
        case Ending::enter:
        case Ending::down:
          // Wraps at both ends: with 11 fields, Enter on 10 gives 0 and Up on 0 gives 10. Up adds
          // the count first, because the remainder of -1 would be negative.
          field = (field + 1) % fieldCount();
          break;
        case Ending::up:
          field = (field + fieldCount() - 1) % fieldCount();
          break;
        case Ending::f1:
          showHelp(ui, layout.help);
          break;
        default:  // PgUp: the window has no page before
          warningBeep(ui);
          break;
      }
    }
  }
};

}  // namespace

SolverWindowResult solverWindow(Ui& ui, const EntryLayout& layout, Beam& beam, SolverInput& input,
                                int condition) {
  ScreenSave under;
  // Must come before the frame is drawn. The region reaches column 79 and row 24 to take in the
  // shadow, and the restore below needs the same bounds.
  saveRegion(ui, windowLeft, windowTop, savedRight, savedBottom, under);
  drawFrame(ui, windowLeft, windowTop, frameRight, frameBottom, 0, 7, 1);
  form::useFormColours(ui);
  // The title and the key hints lie on the border itself, so they follow the frame.
  writeAt(ui, windowTop, 30, " Calcolo della trave ");
  writeAt(ui, frameBottom, 8, " Pag\x19 calcola ");
  writeAt(ui, frameBottom, 24, " F2 ESC chiudono ");
  SolverWindow window{ui, layout, beam, input, condition, form::boundedCount(beam.spanCount, maxSpans)};
  window.drawFixedParts();
  window.showMessage("");
  const SolverWindowResult result = window.walk();
  restoreRegion(ui, windowLeft, windowTop, savedRight, savedBottom, under);
  ui.console.showCursor(false);
  return result;
}

}  // namespace travex
