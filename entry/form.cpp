/*
 * Holds the steps the data-entry screens share, from the skip at the start to the exit with Esc.
 * As the load table shows, a screen asks skippedOnce first, clears with clearForForm, draws its
 * fields with writeField and then edits them one at a time. An edit leaves its last key in keyCode
 * and scanCode, and endingOf turns that pair into a case to switch on. The console's current
 * colour is shared state: clearForForm and writeTitle change it and put the form colours back
 * before they return.
 */
#include "entry/form.h"

#include <algorithm>
#include <cmath>

#include "platform/program_end.h"
#include "screen/primitives.h"

namespace travex::form {

namespace {
constexpr char maskCell = static_cast<char>(maskChar);
}  // namespace

// The scan code counts only when the key code is 0: {0, scan::pgUp} gives pgUp, while a nonzero
// key code other than Esc or Enter gives other whatever the scan code.
Ending endingOf(float keyCode, float scanCode) {
  if (keyCode == platform::keycode::esc) return Ending::esc;
  if (keyCode == platform::keycode::enter) return Ending::enter;
  if (keyCode != 0) return Ending::other;
  if (scanCode == platform::scan::f1) return Ending::f1;
  if (scanCode == platform::scan::f2) return Ending::f2;
  if (scanCode == platform::scan::up) return Ending::up;
  if (scanCode == platform::scan::down) return Ending::down;
  if (scanCode == platform::scan::pgUp) return Ending::pgUp;
  if (scanCode == platform::scan::pgDn) return Ending::pgDn;
  return Ending::other;
}

bool skippedOnce(float& showFlag) {
  if (showFlag == 0) {
    showFlag = 1;
    return true;
  }
  // A screen that runs must set the flag to 1 again before it returns, as loadTableScreen does, or
  // its next call is skipped.
  showFlag = 0;
  return false;
}

void useScreenColours(Ui& ui, const RunState& run) {
  ui.console.setColour(static_cast<int>(run.foreground), static_cast<int>(run.background));
}

void useFormColours(Ui& ui) { ui.console.setColour(0, 15); }

void clearForForm(Ui& ui, const RunState& run) {
  // The colours come before clear(), which fills the cells with the current pair.
  useScreenColours(ui, run);
  ui.console.clear();
  useFormColours(ui);
}

void endProgramCleared(Ui& ui, int foreground, int background) {
  ui.console.setColour(foreground, background);
  ui.console.clear();
  platform::endProgram();
}

void writeTitle(Ui& ui, const RunState& run) {
  useScreenColours(ui, run);
  writeAt(ui, 5, 12, "PROGRAMMA PER IL TRACCIAMENTO DEI DIAGRAMMI DEL MOMENTO");
  writeAt(ui, 6, 12, "E DEL TAGLIO DI UNA TRAVE (MAX 19 CAMPATE)  CON AUTOCAD ");
  useFormColours(ui);
  writeAt(ui, 2, 36, " TRAVEX ");
}

void writeKeyLegend(Ui& ui, bool withPageUp) {
  writeAt(ui, 25, 3, " ESC ");
  writeAt(ui, 25, 10, " F1 ");
  if (withPageUp) {
    writeAt(ui, 25, 16, " Pag\x18 ");
    writeAt(ui, 25, 24, " Pag\x19 ");
  } else {
    // Without the backward key the forward one moves up from column 24 to 16.
    writeAt(ui, 25, 16, " Pag\x19 ");
  }
}

std::string twoPositions(int number) {
  std::string digits = std::to_string(number);
  // 7 gives " 7" and 12 gives "12"; a longer number is not cut, so 123 takes three cells.
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
  return digits;
}

std::string maskRun(std::size_t width) { return std::string(width, maskCell); }

std::string emptyNumberLook(std::size_t width) {
  // width is unsigned, so width - 1 would wrap round to a huge length at 0.
  if (width == 0) return {};
  return "0" + maskRun(width - 1);
}

void writeField(Ui& ui, const Place& place, std::string_view emptyLook, std::string_view text) {
  writeAt(ui, place.row, place.firstColumn, emptyLook);
  if (!text.empty()) writeAt(ui, place.row, place.firstColumn, fieldLook(text, place.width()));
}

int boundedCount(float count, int largest) {
  if (!(count >= 1)) return 1;  // also a count that is not a number
  // Tested before the cast, because converting a float too large for int is undefined. With
  // largest 19, 25 gives 19, 2.9 gives 2 and 0.5 gives 1.
  if (count >= static_cast<float>(largest)) return largest;
  return static_cast<int>(count);
}

void editNumber(Ui& ui, const Place& place, float& value, std::string& text, float& keyCode,
                float& scanCode, bool f2EndsEdit) {
  std::string compact, padded;
  editField(ui, FieldEdit{place.row, place.firstColumn, place.lastColumn, value, text, compact,
                          padded, keyCode, scanCode, FieldKind::numeric, f2EndsEdit});
}

namespace {
// A name or free-text field: `text` is the initial and the final text.
void editText(Ui& ui, const Place& place, std::string& text, float& keyCode, float& scanCode,
              FieldKind kind, bool f2EndsEdit) {
  float value = 0;
  std::string number, other;
  const bool name = kind == FieldKind::name;
  // A name travels in the first of the two text slots after the number's, free text in the second;
  // the slot not in use gets a scratch string that is dropped on return.
  editField(ui, FieldEdit{place.row, place.firstColumn, place.lastColumn, value, number,
                          name ? text : other, name ? other : text, keyCode, scanCode, kind,
                          f2EndsEdit});
}
}  // namespace

void editName(Ui& ui, const Place& place, std::string& text, float& keyCode, float& scanCode,
              bool f2EndsEdit) {
  editText(ui, place, text, keyCode, scanCode, FieldKind::name, f2EndsEdit);
}

void editFreeText(Ui& ui, const Place& place, std::string& text, float& keyCode, float& scanCode) {
  editText(ui, place, text, keyCode, scanCode, FieldKind::freeText, false);
}

}  // namespace travex::form
