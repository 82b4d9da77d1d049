/*
 * Drives the console model through its public calls and reads back cells, cursor and generation,
 * with no terminal needed. Each test makes its own console, so no colour or cursor place carries
 * over from one to the next.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

namespace travex::platform {
namespace {

TEST(ColourAttribute, FollowsTheConsoleRule) {
  EXPECT_EQ(colourAttribute(0, 15), 0x70);   // bright bit of the background dropped
  EXPECT_EQ(colourAttribute(15, 1), 0x1F);
  EXPECT_EQ(colourAttribute(16, 7), 0xF0);   // foreground 16 and up blinks
  // 31 AND 15 is 15, and the blink bit adds 128: 143, or 0x8F.
  EXPECT_EQ(colourAttribute(31, 0), 0x8F);
  EXPECT_EQ(colourAttribute(7, 0), 0x07);
}

TEST(Console, WritesAtTheCursorInTheCurrentColourAndMovesRight) {
  Console c;
  c.setColour(0, 15);
  c.setCursor(3, 10);
  c.writeText("AB");
  EXPECT_EQ(c.cell(3, 10), (Cell{'A', 0x70}));
  EXPECT_EQ(c.cell(3, 11), (Cell{'B', 0x70}));
  EXPECT_EQ(c.cursorRow(), 3);
  EXPECT_EQ(c.cursorColumn(), 12);
}

// Both edges are tried: the end of a row, where writing goes on below, and the end of the screen,
// where it stops.
TEST(Console, WrapsAfterColumn80AndDropsWritesPastTheLastCell) {
  Console c;
  c.setCursor(4, 80);
  c.writeText("XY");
  EXPECT_EQ(c.cell(4, 80).ch, 'X');
  EXPECT_EQ(c.cell(5, 1).ch, 'Y');
  c.setCursor(25, 79);
  // Two cells are left from column 79, so "3456" is dropped.
  c.writeText("123456");
  EXPECT_EQ(c.cell(25, 79).ch, '1');
  EXPECT_EQ(c.cell(25, 80).ch, '2');
  EXPECT_EQ(c.cell(1, 1).ch, ' ');  // nothing wrapped round to the top
  EXPECT_EQ(c.cursorRow(), 25);
  EXPECT_EQ(c.cursorColumn(), 80);
}

TEST(Console, ClampsPositionsAndIgnoresCellsOutsideTheScreen) {
  Console c;
  c.setCursor(40, 200);
  EXPECT_EQ(c.cursorRow(), 25);
  EXPECT_EQ(c.cursorColumn(), 80);
  c.setCursor(-3, 0);
  EXPECT_EQ(c.cursorRow(), 1);
  EXPECT_EQ(c.cursorColumn(), 1);
  // Taken after the cursor moves, so that only the three refused writes could change it.
  auto before = c.generation();
  c.setCell(26, 1, Cell{'Z', 0x70});
  c.setCell(1, 81, Cell{'Z', 0x70});
  c.setCell(0, 5, Cell{'Z', 0x70});
  EXPECT_EQ(c.generation(), before);
  EXPECT_EQ(c.cell(26, 1), Cell{});
}

TEST(Console, DirectCellWritesKeepCursorAndColour) {
  Console c;
  // 0x1F differs from the 0x07 a console starts with, so the check at the end shows that the 0xF0
  // cell left the current colour alone.
  c.setColour(15, 1);
  c.setCursor(2, 2);
  c.setCell(10, 10, Cell{'Q', 0xF0});
  EXPECT_EQ(c.cell(10, 10), (Cell{'Q', 0xF0}));
  EXPECT_EQ(c.cursorRow(), 2);
  EXPECT_EQ(c.cursorColumn(), 2);
  EXPECT_EQ(c.currentAttribute(), 0x1F);
}

TEST(Console, ClearFillsEveryCellInTheCurrentColour) {
  Console c;
  // With a colour other than the initial one, a clear that used the default attribute would fail
  // here.
  c.setColour(15, 1);
  c.setCursor(9, 9);
  c.writeChar('x');
  c.clear();
  for (int r = 1; r <= screenRows; ++r)
    for (int col = 1; col <= screenColumns; ++col) ASSERT_EQ(c.cell(r, col), (Cell{' ', 0x1F}));
}

}  // namespace
}  // namespace travex::platform
