// The field editor with which every value of every screen is typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "screen/ui.h"

namespace travex {

enum class FieldKind { numeric = 1, name = 2, freeText = 3 };

inline constexpr std::uint8_t maskChar = 177;  // the mask character of empty cells

// The last cell of a field whose text is wider than the field (a value read
// from a data file of the other edition) shows this mark, "»".
inline constexpr std::uint8_t widerMark = 175;

// What the cells of a field `width` wide show of a text: the text itself
// when it fits, else its first width - 1 characters and the mark.
std::string fieldLook(std::string_view text, std::size_t width);

// The ten arguments of editField, by reference, in order.
struct FieldEdit {
  int row;
  int firstColumn;
  int lastColumn;
  float& value;
  std::string& numberText;
  std::string& compactText;
  std::string& paddedText;
  float& keyCode;
  float& scanCode;
  FieldKind kind;
};

// A text wider than the field shows as fieldLook says. When an edit of such
// a field ends with its cells as they were shown, the field keeps its whole
// text and its value: nothing is read back from the cells. Any change makes
// the cells the field's content, as for every other field.
void editField(Ui& ui, FieldEdit field);

}  // namespace travex
