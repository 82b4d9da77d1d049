// What the two editions' screens differ in: field widths and places, the
// drawing-name label and the help window's format lines.
#pragma once

#include <array>
#include <string_view>

#include "screen/help.h"

namespace travex {

struct EntryLayout {
  int lengthLastColumn;               // span lengths: columns 50..lengthLastColumn
  std::array<int, 3> loadFirstColumn;  // Q, MS, MD
  int loadWidth;                      // cells of each load field
  std::string_view drawingNameLabel;  // " Nome File .DXF       = "
  HelpFormatLines help;
};

}  // namespace travex
