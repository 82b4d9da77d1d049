#include <gtest/gtest.h>

#include <string>

#include "tests/support/drawing_test_support.h"
#include "output/dxf_writer.h"
#include "output/geometry.h"
#include "model/number_text.h"

namespace travex {
namespace {

std::string entityOf(const testing::Segment& s) {
  return "0\nLINE\n8\n0\n10\n" + dxfNumberText(s.x1) + "\n20\n" + dxfNumberText(s.y1) + "\n11\n" +
         dxfNumberText(s.x2) + "\n21\n" + dxfNumberText(s.y2) + "\n";
}

// The writer repeats the text of a coordinate that has the bits of one it
// has just written; every entity must still read as the number text of its
// own segment. Both signs, zero, and coordinates of ten thousand and more.
TEST(DxfEntityText, EveryEntityIsTheNumberTextOfItsSegment) {
  struct Case {
    float lengthScale, momentScale, q, md;
  };
  const Case cases[] = {{10, 100, 1500, -11000}, {1, 0.05f, -900, 4000}, {50, 2, 0, 0}};
  for (const Case& c : cases) {
    testing::WriterRun w;
    testing::setManySpans(w.beam, 3, 4, 7.5f);
    for (int k = 1; k <= 4; ++k) {
      w.beam.q[2][k] = c.q;
      w.beam.md[3][k] = c.md;
    }
    w.options.lengthScale = c.lengthScale;
    w.options.momentScale = c.momentScale;
    w.options.hatched = "S";
    ASSERT_TRUE(w.write(&dxf::writeDrawing).complete);
    testing::SegmentRecorder recorder;
    traceDiagrams(planDrawing(w.beam, w.options, &roundToThousandths), recorder);
    const std::string file = w.files.content("PONTE.DXF");
    std::string expected = "0\nSECTION\n2\nENTITIES\n";
    std::size_t at = expected.size();
    ASSERT_EQ(file.substr(0, at), expected);
    for (std::size_t k = 0; k < recorder.segments.size(); ++k) {
      expected = entityOf(recorder.segments[k]);
      ASSERT_EQ(file.substr(at, expected.size()), expected) << "entity " << k << ", scale " << c.lengthScale;
      at += expected.size();
    }
    EXPECT_EQ(file.substr(at), "0\nENDSEC\n0\nEOF\r\n");
  }
}

}  // namespace
}  // namespace travex
