#include "pdf/sheet_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace travex::pdf {
namespace {

struct LayoutCase {
  const char* name;
  double drawingW, drawingH;
  const char* paper;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class SheetChoice : public ::testing::TestWithParam<LayoutCase> {};

// The title block of 18 x 6 cm. A4 landscape has 27.7 x 19 cm inside its
// frame: a drawing 27.7 - 1 = 26.7 cm wide fits above the block when it is
// at most 19 - 6 - 1 = 12 cm high, and beside it when at most 27.7 - 18 - 1
// = 8.7 cm wide.
INSTANTIATE_TEST_SUITE_P(Drawings, SheetChoice,
                         ::testing::Values(LayoutCase{"WideAndLowOnA4", 26.7, 12, "A4"},
                                           LayoutCase{"NarrowAndHighOnA4", 8.7, 18, "A4"},
                                           LayoutCase{"TooWideForA4", 26.8, 5, "A3"},
                                           LayoutCase{"TooHighAboveTheBlockOnA4", 20, 12.1, "A3"},
                                           LayoutCase{"FillsA0", 115.9, 75.1, "A0"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(SheetChoice, IsTheSmallestIsoSheetHoldingDrawingAndTitleBlockApart) {
  const LayoutCase& c = GetParam();
  const SheetLayout layout = layOutSheet(c.drawingW, c.drawingH, 18, 6);
  ASSERT_NE(layout.paper, nullptr);
  EXPECT_STREQ(layout.paper->name, c.paper);
  // The drawing inside the frame and clear of the title block.
  EXPECT_GE(layout.drawingX, margin + clearance - 1e-9);
  EXPECT_LE(layout.drawingY + c.drawingH, layout.height - margin - clearance + 1e-9);
  const bool left = layout.drawingX + c.drawingW + clearance <= layout.titleX + 1e-9;
  const bool above = layout.drawingY - clearance >= layout.titleY + 6 - 1e-9;
  EXPECT_TRUE(left || above);
  EXPECT_DOUBLE_EQ(layout.titleX + 18, layout.width - margin);
  EXPECT_DOUBLE_EQ(layout.titleY, margin);
}

TEST(SheetChoice, BeyondA0TheSheetIsAsLargeAsNeeded) {
  // The block under the drawing would take 203 x 39 cm (200 + 1 + 2 wide,
  // 30 + 1 + 6 + 2 high), beside it 221 x 33: the smaller sheet.
  const SheetLayout beside = layOutSheet(200, 30, 18, 6);
  EXPECT_EQ(beside.paper, nullptr);
  EXPECT_DOUBLE_EQ(beside.width, 221);
  EXPECT_DOUBLE_EQ(beside.height, 33);
  // A high drawing: under it 203 x 109, beside it 221 x 103.
  const SheetLayout below = layOutSheet(200, 100, 18, 6);
  EXPECT_DOUBLE_EQ(below.width, 203);
  EXPECT_DOUBLE_EQ(below.height, 109);
  EXPECT_DOUBLE_EQ(below.titleX, 203 - margin - 18);
}

TEST(A3Tiles, CoverTheSheetOverlappingByOneCentimetre) {
  // 40 x 27.7 cm shown on each; steps of 39 and 26.7.
  const std::vector<Tile> tiles = tileOnA3(100, 40);
  ASSERT_EQ(tiles.size(), 6u);  // 3 columns (0, 39, 78 reach 118) and 2 rows
  EXPECT_EQ(tiles.front().row, 1);
  EXPECT_EQ(tiles.back().column, 3);
  EXPECT_DOUBLE_EQ(tiles[1].x - tiles[0].x, tileWidth - tileOverlap);
  EXPECT_DOUBLE_EQ(tiles[0].y + tileHeight, 40);        // the first row shows the top
  EXPECT_DOUBLE_EQ(tiles[0].y - tiles[3].y, tileHeight - tileOverlap);
  EXPECT_LE(tiles.back().y, 0);                          // the last row reaches the bottom
  EXPECT_EQ(tileOnA3(40, 27.7).size(), 1u);
}

}  // namespace
}  // namespace travex::pdf
