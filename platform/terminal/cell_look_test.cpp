/*
 * Checks the choice of depth, the numbering of colour pairs, the flags that stand in for missing
 * colours, and which terminals take the cursor-shape sequence. Pair numbers are compared with
 * limits and with one another rather than with a fixed table, so another numbering passes if
 * colours stay distinct and 0x07 keeps pair 0 at eight colours.
 */
#include "platform/terminal/cell_look.h"

#include <gtest/gtest.h>

#include <set>

namespace travex::platform {
namespace {

TEST(CellLook, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(colourDepth(false, 256, 65536), ColourDepth::none);
  EXPECT_EQ(colourDepth(true, 256, 65536), ColourDepth::sixteen);
  EXPECT_EQ(colourDepth(true, 16, 256), ColourDepth::sixteen);
  // Colours alone do not decide: the sixteen depth needs 129 pairs, so this falls back to eight.
  EXPECT_EQ(colourDepth(true, 256, 64), ColourDepth::eight) << "too few pairs for 16 x 8";
  EXPECT_EQ(colourDepth(true, 8, 64), ColourDepth::eight);
  EXPECT_EQ(colourDepth(true, 8, 32), ColourDepth::none);
}

// Every attribute gets a pair the terminal has, and different colours
// never share one.
TEST(CellLook, PairsFitTheTerminalAndTellColoursApart) {
  struct Depth {
    ColourDepth depth;
    int pairs;  // pairs the smallest such terminal has, pair 0 included
    // Stops at 8 for the eight depth, where a bright foreground reuses the plain one's pair and
    // would fail the uniqueness check.
    int foregrounds;
  };
  for (Depth d : {Depth{ColourDepth::eight, 64, 8}, Depth{ColourDepth::sixteen, 129, 16}}) {
    // Fresh for each depth, since the same numbers are used again.
    std::set<short> used;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < d.foregrounds; ++fg) {
        CellLook look = cellLook(static_cast<std::uint8_t>(bg << 4 | fg), d.depth);
        EXPECT_GE(look.pair, 0);
        EXPECT_LT(look.pair, d.pairs);
        EXPECT_TRUE(used.insert(look.pair).second) << "fg " << fg << " bg " << bg;
      }
    }
    for (const PairColours& p : colourPairs(d.depth)) EXPECT_NE(p.pair, 0) << "pair 0 cannot be defined";
  }
  EXPECT_EQ(cellLook(0x07, ColourDepth::eight).pair, 0) << "light grey on black is the default pair";
  // 8 x 8 without pair 0; at sixteen the numbers start at 1, so none of the 8 x 16 is left out.
  EXPECT_EQ(colourPairs(ColourDepth::eight).size(), 63u);
  EXPECT_EQ(colourPairs(ColourDepth::sixteen).size(), 128u);
}

TEST(CellLook, BrightAndBlinkOnEightColoursAndMonochrome) {
  CellLook bright = cellLook(0x1F, ColourDepth::eight);
  EXPECT_TRUE(bright.bold);
  // 0x17 is 0x1F without the bright bit, which only bold carries at this depth.
  EXPECT_EQ(bright.pair, cellLook(0x17, ColourDepth::eight).pair);
  EXPECT_FALSE(cellLook(0x1F, ColourDepth::sixteen).bold);
  EXPECT_TRUE(cellLook(0xF0, ColourDepth::sixteen).blink);
  // The top bit is blink and not part of the background, so both bytes give pair 1 + 7 x 16 + 0 =
  // 113.
  EXPECT_EQ(cellLook(0xF0, ColourDepth::sixteen).pair, cellLook(0x70, ColourDepth::sixteen).pair);
  CellLook form = cellLook(0x70, ColourDepth::none);
  EXPECT_TRUE(form.reverse);
  EXPECT_FALSE(cellLook(0x0F, ColourDepth::none).reverse);
  EXPECT_TRUE(cellLook(0x0F, ColourDepth::none).bold);
}

TEST(CellLook, CursorShapeSequenceOnXtermFamiliesOnly) {
  for (const char* term : {"xterm", "xterm-256color", "tmux-256color", "screen-256color", "rxvt-unicode", "foot"}) {
    EXPECT_TRUE(takesCursorShapeSequence(term, false)) << term;
  }
  // "sterm" begins with "st" but is neither "st" itself nor an "st-" name.
  for (const char* term : {"linux", "vt100", "vt220", "ansi", "sterm"}) EXPECT_FALSE(takesCursorShapeSequence(term, false)) << term;
  EXPECT_TRUE(takesCursorShapeSequence("vt220", true)) << "terminfo's Ss says so";
}

}  // namespace
}  // namespace travex::platform
