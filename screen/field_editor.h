// The field editor with which every value of every screen is typed.
#pragma once

#include <string>

#include "screen/ui.h"

namespace travex {

enum class FieldKind { numeric = 1, name = 2, freeText = 3 };

inline constexpr std::uint8_t maskChar = 177;  // the mask character of empty cells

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

void editField(Ui& ui, FieldEdit field);

}  // namespace travex
