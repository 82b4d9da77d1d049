// The load-condition table: one condition at a time, one row per span, the
// load Q and the end moments MS and MD; PgDn and PgUp page the conditions,
// F2 opens the window of the solver over the table.
// Any number is taken; only one that is no finite number, which a data file
// alone can give, keeps PgDn from leaving the condition.
#include <array>
#include <utility>

#include "entry/form.h"
#include "entry/going_back.h"
#include "entry/screens.h"
#include "model/acceptance.h"
#include "screen/help.h"
#include "entry/solver_window.h"
#include "screen/primitives.h"

namespace travex {

namespace {

using form::Ending;

constexpr int columnCount = 3;  // Q, MS, MD

form::Place valueField(const EntryLayout& layout, int span, int column) {
  const int first = layout.loadFirstColumn[static_cast<std::size_t>(column - 1)];
  return {span + 4, first, first + layout.loadWidth - 1};
}

// The value and text of one cell of the table.
struct Value {
  float& number;
  std::string& text;
};

Value valueOf(Beam& beam, int span, int condition, int column) {
  const auto i = static_cast<std::size_t>(span), k = static_cast<std::size_t>(condition);
  if (column == 1) return {beam.q[i][k], beam.qText[i][k]};
  if (column == 2) return {beam.ms[i][k], beam.msText[i][k]};
  return {beam.md[i][k], beam.mdText[i][k]};
}

void drawTable(Ui& ui, int spans, const RunState& run) {
  form::clearForForm(ui, run);
  writeAt(ui, 1, 23, "  CONDIZIONE DI CARICO NUMERO  1  ");
  writeAt(ui, 3, 3, " CAMPATE ");
  writeAt(ui, 3, 28, "\xF1 Q(Kg/ml) ");
  writeAt(ui, 3, 50, "\xF1 MS (Kgm) ");
  writeAt(ui, 3, 70, "\xF1 MD (Kgm) ");
  for (int i = 1; i <= spans; ++i)
    writeAt(ui, i + 4, 1, "Campata n\xF8 " + form::twoPositions(i) + " ");
  form::writeKeyLegend(ui, true);
}

void showCondition(Ui& ui, const EntryLayout& layout, Beam& beam, int spans, int k) {
  writeAt(ui, 1, 54, form::twoPositions(k));
  const std::string emptyLook = form::emptyNumberLook(static_cast<std::size_t>(layout.loadWidth));
  for (int i = 1; i <= spans; ++i)
    for (int c = 1; c <= columnCount; ++c) {
      Value v = valueOf(beam, i, k, c);
      form::writeField(ui, valueField(layout, i, c), emptyLook, v.text);
    }
}

// redraw: the same condition from span 1, column Q; fromFirst: the
// conditions were replaced, the table starts again at condition 1.
enum class Leave { redraw, next, previous, fromFirst };

// The first field of condition k whose value cannot be drawn, as (span,
// column); (0, 0) when every one can.
std::pair<int, int> firstUndrawable(Beam& beam, int spans, int k) {
  for (int i = 1; i <= spans; ++i)
    for (int c = 1; c <= columnCount; ++c)
      if (!recordedNumberAccepted(valueOf(beam, i, k, c).number)) return {i, c};
  return {0, 0};
}

// Edits the fields of condition k from span 1, column Q, until a key leaves
// the condition; returns which way. Going back from condition 1 and leaving
// after the last are the caller's.
Leave editCondition(Ui& ui, const EntryLayout& layout, Beam& beam, SolverInput& solver, int spans,
                    int k, LastKey& lastKey) {
  int i = 1, c = 1;
  for (;;) {
    Value v = valueOf(beam, i, k, c);
    form::editNumber(ui, valueField(layout, i, c), v.number, v.text, lastKey.keyCode,
                     lastKey.scanCode, true);
    switch (form::endingOf(lastKey)) {
      case Ending::esc:
        form::endProgramCleared(ui, 7, 0);
      case Ending::pgDn:
        if (const auto [span, column] = firstUndrawable(beam, spans, k); span != 0) {
          warningBeep(ui);
          i = span;
          c = column;
          break;
        }
        return Leave::next;
      case Ending::pgUp:
        return Leave::previous;
      case Ending::enter:
      case Ending::down:
        if (++c > columnCount) {
          c = 1;
          if (++i > spans) return Leave::redraw;  // round to span 1, drawn again
        }
        break;
      case Ending::up:
        if (--c < 1) {
          c = columnCount;
          i = i > 1 ? i - 1 : spans;
        }
        break;
      case Ending::f1:  // the help window, then the same field
        showHelp(ui, layout.help);
        break;
      case Ending::f2:  // the solver's window; closed, the same field
        switch (solverWindow(ui, layout, beam, solver, k)) {
          case SolverWindowResult::closed:
            break;
          case SolverWindowResult::momentsComputed:
            return Leave::redraw;
          case SolverWindowResult::conditionsArranged:
            return Leave::fromFirst;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

void loadTableScreen(Ui& ui, const EntryLayout& layout, Beam& beam, SolverInput& solver,
                     ScreenFlags& flags, LastKey& lastKey, RunState& run) {
  if (form::skippedOnce(flags.showLoads)) return;
  const int spans = form::boundedCount(beam.spanCount, maxSpans);
  int conditions = form::boundedCount(beam.conditionCount, maxConditions);
  drawTable(ui, spans, run);

  int k = flags.loadsFromFirst == 0 ? conditions : 1;
  flags.loadsFromFirst = 1;
  for (;;) {
    showCondition(ui, layout, beam, spans, k);
    switch (editCondition(ui, layout, beam, solver, spans, k, lastKey)) {
      case Leave::redraw:
        break;
      case Leave::fromFirst:
        conditions = form::boundedCount(beam.conditionCount, maxConditions);
        k = 1;
        break;
      case Leave::next:
        if (++k > conditions) {
          flags.showLoads = 1;
          return;
        }
        break;
      case Leave::previous:
        if (k > 1) {
          --k;
          break;
        }
        goBack(BackFrom::loadTable, flags);
        return;
    }
  }
}

}  // namespace travex
