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
// from a data file of the other edition, a computed moment) shows this mark,
// "»", where the text goes on past the field; while such a text is edited,
// the first cell shows "«" where it goes on before the field.
inline constexpr std::uint8_t widerMark = 175;
inline constexpr std::uint8_t widerMarkLeft = 174;

// The longest text an edit of a wider text grows to (a data file keeps texts
// up to this length); a longer initial text is its own limit.
inline constexpr std::size_t longestEditedText = 64;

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
  // F2 ends the edit too, for a screen that opens a window of its own with
  // it; elsewhere F2 is refused like every other key outside the list.
  bool f2EndsEdit = false;
};

// A text that fits the field is edited in the field's cells, which are its
// content. A text wider than the field is held whole while it is edited: the
// field shows the part around the cursor, which it follows, with a mark at
// each side where the text is cut; every key acts on the whole text, so
// that typing over one character keeps all the others and inserting drops
// none. An edit that ends with the text as given keeps the value as given.
// On return the field shows its final text as fieldLook says.
void editField(Ui& ui, FieldEdit field);

}  // namespace travex
