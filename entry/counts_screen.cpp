// The counts screen: how many spans the beam has and how many load
// conditions are drawn. Both must be whole numbers from 1 to their maximum.
#include "entry/form.h"
#include "entry/going_back.h"
#include "entry/screens.h"
#include "model/acceptance.h"
#include "screen/help.h"
#include "screen/primitives.h"

namespace travex {

namespace {

using form::Ending;
using form::Place;

constexpr Place spansField{14, 60, 61};
constexpr Place conditionsField{16, 60, 61};


void drawCounts(Ui& ui, Beam& beam, const RunState& run) {
  form::useScreenColours(ui, run);
  ui.console.clear();
  form::writeTitle(ui, run);
  form::writeKeyLegend(ui, true);
  writeAt(ui, 14, 10, "Inserisci il  numero   delle   Campate (max 19)");
  writeAt(ui, 16, 10, "Inserisci il n\xF8 delle  Cond. di Carico (max 57)");
  form::writeField(ui, spansField, form::emptyNumberLook(2), beam.spanCountText);
  form::writeField(ui, conditionsField, form::emptyNumberLook(2), beam.conditionCountText);
}

enum class After { stay, goOn, back };

// Acts on the key that ended the edit of one count: Esc ends the program,
// F1 shows the help window, PgUp goes back; an arrow key or PgDn on a
// refused count beeps. `stay` keeps the cursor in the field.
After actOnCount(Ui& ui, const EntryLayout& layout, Ending key, float count, int largest) {
  switch (key) {
    case Ending::esc:
      form::endProgramCleared(ui, 7, 0);
    case Ending::f1:
      showHelp(ui, layout.help);
      break;
    case Ending::pgUp:
      return After::back;
    case Ending::up:
    case Ending::down:
    case Ending::pgDn:
      if (!countAccepted(count, largest)) warningBeep(ui);
      break;
    default:
      break;
  }
  return countAccepted(count, largest) ? After::goOn : After::stay;
}

}  // namespace

void countsScreen(Ui& ui, const EntryLayout& layout, Beam& beam, ScreenFlags& flags,
                  LastKey& lastKey, RunState& run) {
  if (form::skippedOnce(flags.showCounts)) return;
  drawCounts(ui, beam, run);

  for (;;) {
    form::editNumber(ui, spansField, beam.spanCount, beam.spanCountText, lastKey.keyCode,
                     lastKey.scanCode);
    Ending key = form::endingOf(lastKey);
    After after = actOnCount(ui, layout, key, beam.spanCount, maxSpans);
    if (after == After::back) return goBack(BackFrom::counts, flags);
    if (after == After::stay) continue;
    if (key == Ending::pgDn && countAccepted(beam.conditionCount, maxConditions)) break;
    if (countRefusedLikeZero(beam.conditionCount) && key != Ending::enter && key != Ending::up &&
        key != Ending::down)
      warningBeep(ui);

    do {
      form::editNumber(ui, conditionsField, beam.conditionCount, beam.conditionCountText,
                       lastKey.keyCode, lastKey.scanCode);
      key = form::endingOf(lastKey);
      after = actOnCount(ui, layout, key, beam.conditionCount, maxConditions);
      if (after == After::back) return goBack(BackFrom::counts, flags);
    } while (after == After::stay);
    if (key == Ending::pgDn) break;
  }
  flags.showCounts = 1;
}

}  // namespace travex
