// The typical run of both programs, typed in a real terminal: the drawing
// byte for byte, the elapsed time and the same values in the next pass.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_run.h"

namespace travex::e2e {
namespace {

struct TypicalRun : ProgramRun {};

TEST_F(TypicalRun, DxfDrawingByteForByteThenTheNextPassFromTheSameValues) {
  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  ASSERT_TRUE(typicalPass([this] { answerNo(); }));
  ASSERT_TRUE(drawingDone());
  const std::string drawing = folder.read("TRAVE.DXF");
  EXPECT_EQ(drawing, expectedDrawing(&dxf::writeDrawing, "TRAVE.DXF"));
  // By hand from the formulas: the moment axis from 0 to (5 + 4) m at
  // length scale 50; the first curve segment of span 1 from its end
  // moment -200 at moment scale 100; the shear axis 20 below the moment
  // axis; the shear line of span 1 from V0 = 230 to VL = -270.
  const std::string head = "0\nSECTION\n2\nENTITIES\n";
  const std::string entity = "0\nLINE\n8\n0\n10\n";
  const std::string start =
      head + entity + " 0\n20\n50\n11\n18\n21\n50\n" + entity + " 0\n20\n52\n11\n.1\n21\n51.886\n";
  EXPECT_EQ(drawing.substr(0, start.size()), start);
  EXPECT_NE(drawing.find(entity + " 0\n20\n30\n11\n18\n21\n30\n"), std::string::npos);
  EXPECT_NE(drawing.find(entity + " 0\n20\n32.3\n11\n10\n21\n27.3\n"), std::string::npos);
  const std::string end = "\n0\nENDSEC\n0\nEOF\r\n";
  ASSERT_GT(drawing.size(), end.size());
  EXPECT_EQ(drawing.substr(drawing.size() - end.size()), end);

  // The next pass: the elapsed time once, then the answers and values as left.
  EXPECT_EQ(t().text(20, 19, 60), " Tempo Di Elaborazione [h:m:s] = 00:00:00 ");
  t().sendKey("Enter");
  ASSERT_TRUE(t().waitFor([&] { return t().text(20, 19, 60) == std::string(42, ' '); })) << t().dump();
  EXPECT_EQ(t().text(10, 58, 58), "N");
  EXPECT_EQ(t().text(14, 58, 58), "N");
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(countsMark));
  EXPECT_EQ(t().text(14, 60, 60), "2");
  EXPECT_EQ(t().text(16, 60, 60), "1");
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(lengthsMark));
  EXPECT_EQ(t().text(5, 50, 50), "5");
  EXPECT_EQ(t().text(6, 50, 50), "4");
  endWithEsc();
}

TEST_F(TypicalRun, DxbDrawingByteForByte) {
  ASSERT_TRUE(start(TRAVEX_DXB_BINARY));
  ASSERT_TRUE(typicalPass([this] { answerNo(); }));
  ASSERT_TRUE(drawingDone());
  const std::string drawing = folder.read("TRAVE.DXB");
  EXPECT_EQ(drawing, expectedDrawing(&dxb::writeDrawing, "TRAVE.DXB"));
  // By hand: the sentinel and the scale factor 0.01, the moment axis
  // (0, 50)-(18, 50) and the first curve segment (0, 52)-(0.1, 51.88625) in
  // hundredths, the end byte.
  const std::string header("AutoCAD DXB 1.0\r\n\x1a\0\x80\0\0\0\x40\xe1\x7a\x84\x3f", 28);
  const std::string axis("\x01\x00\x00\x88\x13\x08\x07\x88\x13", 9);
  const std::string firstSegment("\x01\x00\x00\x50\x14\x0a\x00\x45\x14", 9);
  EXPECT_EQ(drawing.substr(0, 46), header + axis + firstSegment);
  EXPECT_EQ(drawing.back(), '\0');
  t().sendKey("Enter");  // past the elapsed time
  endWithEsc();
}

}  // namespace
}  // namespace travex::e2e
