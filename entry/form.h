// What the five data-entry screens share: their colours, the title and key
// legend, the empty looks and number format of their fields, the calls of
// the field editor, and the way out with Esc.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/records.h"
#include "screen/field_editor.h"
#include "screen/ui.h"

namespace travex::form {

// The key that ended a field edit, by its meaning.
enum class Ending { enter, esc, f1, f2, up, down, pgUp, pgDn, other };
Ending endingOf(float keyCode, float scanCode);
inline Ending endingOf(const LastKey& key) { return endingOf(key.keyCode, key.scanCode); }

// One field: a run of cells on one row.
struct Place {
  int row;
  int firstColumn;
  int lastColumn;
  std::size_t width() const { return static_cast<std::size_t>(lastColumn - firstColumn + 1); }
};

// A screen whose show flag is 0 is skipped once: the flag goes back to 1
// and the screen returns at once. Otherwise the flag is 0 while it runs.
bool skippedOnce(float& showFlag);

// The screen colours of the run (title lines, clearing) and the pair (0, 15)
// of labels and fields, black on light grey.
void useScreenColours(Ui& ui, const RunState& run);
void useFormColours(Ui& ui);
// Clears the screen in the screen colours and leaves the form colours set.
void clearForForm(Ui& ui, const RunState& run);
// Esc: the given colours, a cleared screen, the end of the program.
[[noreturn]] void endProgramCleared(Ui& ui, int foreground, int background);

// The two title lines (rows 5 and 6) in the screen colours, then the
// program's name on row 2 in the form colours.
void writeTitle(Ui& ui, const RunState& run);
// The key legend on row 25; the opening screen shows no backward page key.
void writeKeyLegend(Ui& ui, bool withPageUp);

// "##": a whole number right-aligned in two positions.
std::string twoPositions(int number);
// The empty look of a number field: "0" and mask characters up to its width.
std::string emptyNumberLook(std::size_t width);
std::string maskRun(std::size_t width);
// Writes the empty look of a field, then its text over it; a text wider than
// the field ends in the mark of a wider text in its last cell.
void writeField(Ui& ui, const Place& place, std::string_view emptyLook, std::string_view text);
// A count held as a float, as a safe loop bound from 1 to `largest`.
int boundedCount(float count, int largest);

// The field editor on one field, the screen's own scratch texts for the
// arguments it does not use; `f2EndsEdit` where the screen takes F2.
void editNumber(Ui& ui, const Place& place, float& value, std::string& text, float& keyCode,
                float& scanCode, bool f2EndsEdit = false);
void editName(Ui& ui, const Place& place, std::string& text, float& keyCode, float& scanCode,
              bool f2EndsEdit = false);
void editFreeText(Ui& ui, const Place& place, std::string& text, float& keyCode, float& scanCode);

}  // namespace travex::form
