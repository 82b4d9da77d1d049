// The virtual-terminal text of a row's blinking cells.
#include "platform/windows/blink_text.h"

#include <gtest/gtest.h>

#include <array>

namespace travex::platform {
namespace {

TEST(BlinkText, OnlyTheCellsWithBit7AreWrittenInTheirColoursWithBlink) {
  std::array<Cell, screenColumns> row{};
  for (Cell& c : row) c = Cell{'.', 0x1F};
  EXPECT_EQ(blinkingCellsText(3, row.data(), 1, 80), L"") << "nothing blinks";

  row[4] = Cell{'A', 0xF0};   // black on light grey, blinking
  row[5] = Cell{'B', 0xF0};
  row[6] = Cell{'C', 0x9E};   // yellow on blue, blinking
  row[9] = Cell{0xB1, 0xC7};  // a shaded block, light grey on red, blinking
  row[79] = Cell{'Z', 0x8C};  // bright red on black, the last column
  EXPECT_EQ(blinkingCellsText(3, row.data(), 1, 80),
            L"\x1b[3;5H\x1b[0;5;30;47mAB\x1b[0;5;93;44mC"
            L"\x1b[3;10H\x1b[0;5;37;41m\u2592"
            L"\x1b[3;80H\x1b[0;5;91;40mZ\x1b[0m");
  EXPECT_EQ(blinkingCellsText(25, row.data(), 6, 7), L"\x1b[25;6H\x1b[0;5;30;47mB\x1b[0;5;93;44mC\x1b[0m")
      << "only the columns asked for";
}

}  // namespace
}  // namespace travex::platform
