// The drawing-options screen: shear diagram or not, the scales, the distance
// between the axes, hatching and the drawing file's name. PgDn is refused
// while a scale the drawing divides by is 0, a number is no finite one (only
// a data file holds such), the name is empty or not one the field holds, or
// a part of the drawing would pass the largest coordinate it can hold.
#include <string>

#include "entry/form.h"
#include "entry/going_back.h"
#include "entry/screens.h"
#include "model/acceptance.h"
#include "model/drawing_limits.h"
#include "screen/help.h"
#include "screen/primitives.h"

namespace travex {

namespace {

using form::Ending;
using form::Place;

constexpr int firstItem = 1;
constexpr int lastItem = 7;

constexpr Place shearWantedField{6, 60, 60};
constexpr Place momentScaleField{8, 60, 64};
constexpr Place shearScaleField{10, 60, 64};
constexpr Place lengthScaleField{12, 60, 64};
constexpr Place axisDistanceField{14, 60, 64};
constexpr Place hatchedField{16, 60, 60};
constexpr Place drawingNameField{18, 29, 64};

// The shear scale and the axis distance show only while the shear diagram
// is wanted; otherwise their cells are blanked in the screen colours.
void showShearItems(Ui& ui, const DrawingOptions& o, const RunState& run) {
  if (o.shearWanted != "S") {
    form::useScreenColours(ui, run);
    writeAt(ui, shearScaleField.row, shearScaleField.firstColumn, "     ");
    writeAt(ui, axisDistanceField.row, axisDistanceField.firstColumn, "     ");
    form::useFormColours(ui);
    return;
  }
  form::writeField(ui, shearScaleField, form::emptyNumberLook(5), o.shearScaleText);
  form::writeField(ui, axisDistanceField, form::emptyNumberLook(5), o.axisDistanceText);
}

void drawOptions(Ui& ui, const EntryLayout& layout, const DrawingOptions& o,
                 const RunState& run) {
  form::clearForForm(ui, run);
  showShearItems(ui, o, run);
  form::writeField(ui, momentScaleField, form::emptyNumberLook(5), o.momentScaleText);
  form::writeField(ui, lengthScaleField, form::emptyNumberLook(5), o.lengthScaleText);
  form::writeField(ui, hatchedField, form::maskRun(1), o.hatched);
  form::writeField(ui, drawingNameField, form::maskRun(drawingNameField.width()), o.drawingName);
  writeAt(ui, 6, 2, " Vuoi disegnare il Diagramma del Taglio        [s/n] = ");
  writeAt(ui, 8, 2, " Scala Momento                      [1 cm=Scala*Kgm] = ");
  writeAt(ui, 10, 2, " Scala Taglio                        [1 cm=Scala*kg] = ");
  writeAt(ui, 12, 2, " Scala Lunghezze                     [1 cm=Scala*cm] = ");
  writeAt(ui, 14, 2, " Distanza in Scala degli Assi dei due Diagrammi [cm] = ");
  writeAt(ui, 16, 2, " Vuoi i Diagrammi Tratteggiati                 [s/n] = ");
  writeAt(ui, 18, 2, layout.drawingNameLabel);
  form::writeKeyLegend(ui, true);
}

// An S/N answer, asked until it is S or N; the key that ended a refused
// answer is not acted on, Esc included.
void askAnswer(Ui& ui, const Place& field, std::string& answer, LastKey& lastKey,
               const auto& afterEachEdit) {
  for (;;) {
    form::editFreeText(ui, field, answer, lastKey.keyCode, lastKey.scanCode);
    toCapitals(answer);
    const bool yesOrNo = isYesOrNo(answer);
    if (!yesOrNo) warningBeep(ui);
    afterEachEdit();
    if (yesOrNo) return;
  }
}

// The item PgDn is refused on, 0 when the options allow the drawing.
int refusedItem(const Beam& beam, const DrawingOptions& o) {
  if (!scaleAccepted(o.momentScale)) return 2;
  if (!shearScaleAccepted(o.shearScale, o.shearWanted)) return 3;
  if (!scaleAccepted(o.lengthScale)) return 4;
  if (o.shearWanted == "S" && !recordedNumberAccepted(o.axisDistance)) return 5;
  // A name a data file gave, too long for the field or with characters the
  // field does not take, is refused as batch drawing refuses it.
  if (!drawingNameAccepted(o.drawingName)) return 7;
  // A drawing that could not be written whole, a coordinate past the
  // largest the writers write exactly, is refused on the scale (or the
  // distance between the axes) that puts that part out of reach.
  using Kind = drawingLimits::UnwritablePart::Kind;
  switch (drawingLimits::firstUnwritablePart(beam, o).kind) {
    case Kind::span: return 4;
    case Kind::shearAxis: return 5;
    case Kind::moment: return 2;
    case Kind::shear: return 3;
    case Kind::none: break;
  }
  return 0;
}

}  // namespace

void drawingOptionsScreen(Ui& ui, const EntryLayout& layout, const Beam& beam, DrawingOptions& options,
                          ScreenFlags& flags, LastKey& lastKey, RunState& run, float& fileStage) {
  if (form::skippedOnce(flags.showOptions)) return;
  drawOptions(ui, layout, options, run);

  int item = fileStage == fileStage::drawing ? lastItem : firstItem;
  fileStage = fileStage::none;
  for (;;) {
    const bool shear = options.shearWanted == "S";
    switch (item) {
      case 1:
        askAnswer(ui, shearWantedField, options.shearWanted, lastKey,
                  [&] { showShearItems(ui, options, run); });
        break;
      case 2:
        form::editNumber(ui, momentScaleField, options.momentScale, options.momentScaleText,
                         lastKey.keyCode, lastKey.scanCode);
        break;
      case 3:  // hidden without the shear diagram: the last key acts again
        if (shear)
          form::editNumber(ui, shearScaleField, options.shearScale, options.shearScaleText,
                           lastKey.keyCode, lastKey.scanCode);
        break;
      case 4:
        form::editNumber(ui, lengthScaleField, options.lengthScale, options.lengthScaleText,
                         lastKey.keyCode, lastKey.scanCode);
        break;
      case 5:
        if (shear)
          form::editNumber(ui, axisDistanceField, options.axisDistance, options.axisDistanceText,
                           lastKey.keyCode, lastKey.scanCode);
        break;
      case 6:
        askAnswer(ui, hatchedField, options.hatched, lastKey, [] {});
        break;
      default:
        form::editName(ui, drawingNameField, options.drawingName, lastKey.keyCode,
                       lastKey.scanCode);
        break;
    }

    switch (form::endingOf(lastKey)) {
      case Ending::esc:
        form::endProgramCleared(ui, 7, 0);
      case Ending::pgUp:
        goBack(BackFrom::drawingOptions, flags);
        return;
      case Ending::pgDn:
        if (int refused = refusedItem(beam, options); refused != 0) {
          warningBeep(ui);
          item = refused;
          break;
        }
        flags.showOptions = 1;
        return;
      case Ending::f1:
        showHelp(ui, layout.help);
        break;
      case Ending::up:
        item = item > firstItem ? item - 1 : lastItem;
        break;
      case Ending::enter:
      case Ending::down:
        item = item < lastItem ? item + 1 : firstItem;
        break;
      default:
        break;
    }
  }
}

}  // namespace travex
