// Sizes at the edges of what the fields take: spans of kilometres, scales
// below 1 or negative, lengths negative. Every drawing ends, and the
// geometry streams as many segments as its own count says.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <ostream>

#include "output/geometry.h"
#include "output/line_sink.h"
#include "tests/hardening/sampling_rule.h"
#include "tests/hardening/watchdog.h"

namespace travex::hardening {
namespace {

class CountingSink : public LineSink {
 public:
  void line(float, float, float x2, float) override {
    ++lines;
    lastX = x2;
  }
  std::uint64_t lines = 0;
  float lastX = 0;
};

struct SizeCase {
  const char* name;
  float length;
  float lengthScale;
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class Sizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Sizes, DrawingEndsWithTheSegmentsItCounts) {
  Beam beam;
  beam.spanCount = 1;
  beam.conditionCount = 1;
  beam.spanLength[1] = GetParam().length;
  beam.q[1][1] = 100;
  DrawingOptions options;
  options.shearWanted = "N";
  options.hatched = "N";
  options.momentScale = 100;
  options.lengthScale = GetParam().lengthScale;
  Watchdog watchdog(std::string("the drawing of a span of ") + GetParam().name, std::chrono::seconds(30));
  CountingSink sink;
  traceDiagrams(planDrawing(beam, options), sink);
  EXPECT_EQ(planDrawing(beam, options).segments, sink.lines);
  if (GetParam().length > 0 && GetParam().lengthScale > 0) {
    EXPECT_EQ(sink.lines, segmentsBySamplingRule(beam, options));
    // The last segment is the closing line at the right end of the span.
    EXPECT_FLOAT_EQ(sink.lastX, GetParam().length * 100 / GetParam().lengthScale);
  }
}

INSTANTIATE_TEST_SUITE_P(EdgesOfTheFields, Sizes,
                         ::testing::Values(SizeCase{"5_km_at_scale_10", 5000, 10},
                                           SizeCase{"9999_m_at_scale_10", 9999, 10},
                                           SizeCase{"40_km_at_scale_100", 40000, 100},
                                           SizeCase{"5_m_at_scale_1_1000th", 5, 0.001f},
                                           SizeCase{"5_m_at_scale_minus_5", 5, -5},
                                           SizeCase{"minus_5_m", -5, 10}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace travex::hardening
