// The span-lengths screen: one row per span, the length of each in metres.
// PgDn is refused while a span has no length (the diagrams divide by it) or a
// negative one (they would run backwards over the span before).
#include "entry/form.h"
#include "entry/going_back.h"
#include "entry/screens.h"
#include "model/acceptance.h"
#include "screen/help.h"
#include "screen/primitives.h"

namespace travex {

namespace {

using form::Ending;

constexpr int lengthFirstColumn = 50;

form::Place lengthField(const EntryLayout& layout, int span) {
  return {span + 4, lengthFirstColumn, layout.lengthLastColumn};
}

void drawLengths(Ui& ui, const EntryLayout& layout, Beam& beam, int spans, const RunState& run) {
  form::clearForForm(ui, run);
  writeAt(ui, 2, 27, "  LUNGHEZZA DELLE CAMPATE  ");
  form::writeKeyLegend(ui, true);
  for (int i = 1; i <= spans; ++i) {
    const form::Place field = lengthField(layout, i);
    form::fitToField(beam.spanLengthText[i], field.width());
    writeAt(ui, i + 4, 16, "Lunghezza Campata n\xF8 " + form::twoPositions(i) + "  (mt) ");
    form::writeField(ui, field, form::emptyNumberLook(field.width()), beam.spanLengthText[i]);
  }
}

// The first of spans 1..spans without a length, 0 when every span has one.
int firstSpanWithoutLength(const Beam& beam, int spans) {
  for (int i = 1; i <= spans; ++i)
    if (!spanLengthAccepted(beam.spanLength[i])) return i;
  return 0;
}

}  // namespace

void spanLengthsScreen(Ui& ui, const EntryLayout& layout, Beam& beam, ScreenFlags& flags,
                       LastKey& lastKey, RunState& run) {
  if (form::skippedOnce(flags.showLengths)) return;
  const int spans = form::boundedCount(beam.spanCount, maxSpans);
  drawLengths(ui, layout, beam, spans, run);

  int i = 1;
  for (;;) {
    form::editNumber(ui, lengthField(layout, i), beam.spanLength[i], beam.spanLengthText[i],
                     lastKey.keyCode, lastKey.scanCode);
    switch (form::endingOf(lastKey)) {
      case Ending::esc:
        form::endProgramCleared(ui, 7, 0);
      case Ending::pgDn:
        if (int missing = firstSpanWithoutLength(beam, spans); missing != 0) {
          warningBeep(ui);
          i = missing;
          break;
        }
        flags.showLengths = 1;
        return;
      case Ending::pgUp:
        goBack(BackFrom::spanLengths, flags);
        return;
      case Ending::f1:
        showHelp(ui, layout.help);
        break;
      case Ending::up:
        i = i > 1 ? i - 1 : spans;
        break;
      case Ending::enter:
      case Ending::down:
        i = i < spans ? i + 1 : 1;
        break;
      default:
        break;
    }
  }
}

}  // namespace travex
