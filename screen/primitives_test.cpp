/*
 * Checks the screen primitives on a test console whose cells are filled with a varying pattern, so
 * that a cell changed by mistake shows up. The fixture sets a known cursor position and colour,
 * and the tests of frames and regions confirm that these survive. Expected positions are mostly
 * those of the help window, columns 16 to 65 and rows 4 to 20, with its shadow to column 67 and
 * row 21.
 */
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_console.h"

namespace travex::testing {
namespace {

using namespace platform;

// A screen where every cell differs from its neighbours, in character and
// attribute, blinking ones included.
void fillBusy(Console& console) {
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c)
      console.setCell(r, c, Cell{static_cast<std::uint8_t>(r * 80 + c), static_cast<std::uint8_t>(r * 7 + c * 13)});
}

// Takes a string because box characters are several bytes long in UTF-8.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct Primitives : ::testing::Test {
  TestConsole t;
  // Colour and cursor are set to values that expectCursorAndColourUntouched looks for: 14 + 16 * 1
  // is 0x1E.
  void SetUp() override {
    fillBusy(t.console);
    t.console.setColour(14, 1);
    t.console.setCursor(3, 3);
  }
  void expectCursorAndColourUntouched() {
    EXPECT_EQ(t.console.cursorRow(), 3);
    EXPECT_EQ(t.console.cursorColumn(), 3);
    EXPECT_EQ(t.console.currentAttribute(), 0x1E);
  }
};

TEST_F(Primitives, FrameWithShadowAtTheHelpWindow) {
  Console before = t.console;
  drawFrame(t.ui, 16, 4, 65, 20, 0, 7, 1);
  EXPECT_EQ(t.text(4, 16, 65), "┌" + repeat("─", 48) + "┐");
  EXPECT_EQ(t.text(20, 16, 16), "└");
  EXPECT_EQ(t.text(20, 40, 40), "─");
  EXPECT_EQ(t.text(20, 65, 65), "┘");
  for (int r = 5; r <= 19; ++r) {
    EXPECT_EQ(t.text(r, 16, 16), "│");
    EXPECT_EQ(t.text(r, 65, 65), "│");
    EXPECT_EQ(t.attr(r, 16), 0x70);
    EXPECT_EQ(t.attr(r, 65), 0x70);
  }
  for (int c = 16; c <= 65; ++c) {
    EXPECT_EQ(t.attr(4, c), 0x70);
    EXPECT_EQ(t.attr(20, c), 0x70);
  }
  // Shadow: only attributes change, to 8; the unshaded corners keep theirs.
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      // Cells inside the frame do not count as onFrame, so the loop also proves that drawFrame
      // leaves the interior alone.
      const bool onFrame = (r == 4 || r == 20) ? (c >= 16 && c <= 65) : (r > 4 && r < 20 && (c == 16 || c == 65));
      if (onFrame) continue;
      // Two columns beside rows 5 to 20, and row 21 from column 18, two in from the left edge.
      const bool shaded = (r >= 5 && r <= 20 && (c == 66 || c == 67)) || (r == 21 && c >= 18 && c <= 67);
      SCOPED_TRACE(::testing::Message() << "row " << r << " column " << c);
      EXPECT_EQ(t.console.cell(r, c).ch, before.cell(r, c).ch);
      EXPECT_EQ(t.attr(r, c), shaded ? 8 : before.cell(r, c).attr);
    }
  }
  expectCursorAndColourUntouched();
}

TEST_F(Primitives, FrameWithoutShadowTouchesOnlyTheBorder) {
  Console before = t.console;
  drawFrame(t.ui, 10, 10, 20, 15, 14, 4, 0);
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c) {
      // The first group matches whole rows and columns across the screen; the range tests cut them
      // down to the rectangle's edge.
      const bool border = (r == 10 || r == 15 || c == 10 || c == 20) && r >= 10 && r <= 15 && c >= 10 && c <= 20;
      if (border) EXPECT_EQ(t.attr(r, c), 0x4E);
      else EXPECT_EQ(t.console.cell(r, c), before.cell(r, c)) << r << "," << c;
    }
}

TEST_F(Primitives, NarrowFramesHaveOnlyCorners) {
  // With right = left + 1 the horizontal loop would run from 31 to 30, so it draws nothing; the
  // second frame does the same to the vertical loop with bottom = top + 1.
  drawFrame(t.ui, 30, 10, 31, 14, 0, 7, 0);
  EXPECT_EQ(t.text(10, 30, 31), "┌┐");
  EXPECT_EQ(t.text(14, 30, 31), "└┘");
  EXPECT_EQ(t.text(12, 30, 31), "││");
  drawFrame(t.ui, 40, 10, 50, 11, 0, 7, 0);
  EXPECT_EQ(t.text(10, 40, 50), "┌─────────┐");
  EXPECT_EQ(t.text(11, 40, 50), "└─────────┘");
}

TEST_F(Primitives, SaveFillsElementsRowByRow) {
  ScreenSave buffer;
  saveRegion(t.ui, 16, 4, 67, 21, buffer);
  auto element = [&](int r, int c) {
    const Cell cell = t.console.cell(r, c);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(cell.ch + 256 * cell.attr));
  };
  // A row of the rectangle has 52 cells, so element 53 begins row 5, and 18 rows end at 936.
  // Elements 0 and 937 keep the zero they were initialised with.
  EXPECT_EQ(buffer.cells[1], element(4, 16));
  EXPECT_EQ(buffer.cells[52], element(4, 67));
  EXPECT_EQ(buffer.cells[53], element(5, 16));
  EXPECT_EQ(buffer.cells[936], element(21, 67));
  EXPECT_EQ(buffer.cells[937], 0);
  EXPECT_EQ(buffer.cells[0], 0);
  expectCursorAndColourUntouched();
}

TEST_F(Primitives, BlinkingCellSavesNegativeAndComesBack) {
  t.console.setCell(7, 20, Cell{65, 0xF0});
  ScreenSave buffer;
  saveRegion(t.ui, 20, 7, 20, 7, buffer);
  // The attribute's top bit, the blink bit, lands in the sign bit of the 16-bit element.
  EXPECT_LT(buffer.cells[1], 0);
  // Overwritten first, so that the check below can pass only if the restore writes the cell.
  t.console.setCell(7, 20, Cell{'x', 0x07});
  restoreRegion(t.ui, 20, 7, 20, 7, buffer);
  EXPECT_EQ(t.console.cell(7, 20), (Cell{65, 0xF0}));
}

TEST_F(Primitives, RestoreBringsBackEveryCellOfTheRectangle) {
  const Console before = t.console;
  ScreenSave buffer;
  // 80 by 25 is 2000 cells, the largest rectangle that fits the buffer.
  saveRegion(t.ui, 1, 1, 80, 25, buffer);
  t.console.setColour(7, 0);
  t.console.clear();
  // Puts back the fixture's colour and cursor after the clearing, so the last check judges
  // restoreRegion alone.
  t.console.setColour(14, 1);
  t.console.setCursor(3, 3);
  restoreRegion(t.ui, 1, 1, 80, 25, buffer);
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c) ASSERT_EQ(t.console.cell(r, c), before.cell(r, c)) << r << "," << c;
  expectCursorAndColourUntouched();
}

TEST_F(Primitives, RectangleLargerThanTheScreenStaysInTheBuffer) {
  const Console before = t.console;
  ScreenSave buffer;
  // 82 columns by 27 rows would need 2214 elements. Rows 0 to 23 use 1968, and the remaining 32
  // cover columns 0 to 31 of row 24.
  saveRegion(t.ui, 0, 0, 81, 26, buffer);
  restoreRegion(t.ui, 0, 0, 81, 26, buffer);
  // The buffer's 2000 elements end the walk in row 24 of the 82-column
  // rectangle; nothing is read or written past them or off the screen.
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c) ASSERT_EQ(t.console.cell(r, c), before.cell(r, c)) << r << "," << c;
}

TEST_F(Primitives, ContinuePromptWaitsSilentlyForEnter) {
  // The first cell after the prompt, kept to show that the text ends at column 52.
  const Cell after = t.console.cell(23, 53);
  t.console.setColour(0, 15);
  // Five keys that are not Enter, a plain character 10 among them, then Enter. The final Esc must
  // stay in the queue, hence one key remaining and six presents for six keys read.
  t.keyboard.press({keyEsc, Key::character('a'), keyF1, Key::unknown(), Key::character(10), keyEnter, keyEsc});
  waitForEnter(t.ui);
  EXPECT_EQ(t.text(23, 27, 52), " Premi ◄─┘ per continuare ");
  EXPECT_EQ(t.attr(23, 27), 0x70);
  EXPECT_EQ(t.attr(23, 52), 0x70);
  EXPECT_EQ(t.console.cell(23, 53), after);
  EXPECT_FALSE(t.console.cursorVisible());
  EXPECT_EQ(t.speaker.beeps, 0);
  EXPECT_EQ(t.keyboard.remaining(), 1u);
  EXPECT_EQ(t.display.presents, 6) << "the prompt reaches the display before every key it waits for";
}

TEST_F(Primitives, WriteAtHidesTheCursorAndUsesTheCurrentColour) {
  // Made visible first, otherwise the check that writeAt hides it would prove nothing.
  t.console.showCursor(true);
  writeAt(t.ui, 12, 30, "abc");
  EXPECT_EQ(t.text(12, 30, 32), "abc");
  EXPECT_EQ(t.attr(12, 31), 0x1E);
  EXPECT_FALSE(t.console.cursorVisible());
  // Three characters from column 30 leave the cursor just after the text.
  EXPECT_EQ(t.console.cursorColumn(), 33);
}

TEST_F(Primitives, DisplayTestAndBeep) {
  EXPECT_FALSE(isMonochrome(t.ui));
  t.console.setMonochrome(true);
  EXPECT_TRUE(isMonochrome(t.ui));
  // Two beeps must give two presents, so the display is updated for each tone and not just the
  // first.
  warningBeep(t.ui);
  warningBeep(t.ui);
  EXPECT_EQ(t.speaker.beeps, 2);
  EXPECT_EQ(t.display.presents, 2) << "the screen the tone answers is shown first";
}

}  // namespace
}  // namespace travex::testing
