// The one limit of every drawing: which beams and options would carry a
// part of the drawing past the largest coordinate the writers write exactly.
#include "model/drawing_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace travex::drawingLimits {
namespace {

using Kind = UnwritablePart::Kind;

// Two spans of 5 m under two load conditions, Q 800, MS 0, MD -250, with
// the shear diagram: moment scale 1000, shear scale 500, length scale 50,
// axes 10 apart.
struct Drawing {
  Beam beam;
  DrawingOptions options;
  Drawing() {
    beam.spanCount = beam.conditionCount = 2;
    for (int i = 1; i <= maxSpans; ++i) {
      beam.spanLength[i] = 5;
      for (int j = 1; j <= maxConditions; ++j) beam.q[i][j] = 800, beam.ms[i][j] = 0, beam.md[i][j] = -250;
    }
    options.shearWanted = "S";
    options.momentScale = 1000, options.shearScale = 500, options.lengthScale = 50, options.axisDistance = 10;
  }
};

struct LimitCase {
  const char* what;
  void (*change)(Drawing&);
  UnwritablePart expected;
};
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.what; }

// Each case's coordinates worked out by hand: a moment diagram reaches
// about |MS| + qL²/8 over its scale, a shear diagram qL/2 over its scale,
// a span's end the sum of the lengths before it x 100 / length scale.
const LimitCase limitCases[] = {
    {"a beam of the usual sizes", [](Drawing&) {}, {}},
    {"Q = 1E+38, a valid single: its moments are no single",
     [](Drawing& d) { d.beam.q[1][1] = 1e38f; }, {Kind::moment, 1, 1}},
    {"Q = 3.4E+38 in the second span of the second condition",
     [](Drawing& d) { d.beam.q[2][2] = 3.4e38f; }, {Kind::moment, 2, 2}},
    {"Q = 1E+30 at moment scale 1000: coordinates of some 3E+27, written",
     [](Drawing& d) { d.beam.q[1][2] = 1e30f; }, {}},
    {"moment scale 1E-30: coordinates of some 5E+33, written",
     [](Drawing& d) { d.options.momentScale = 1e-30f; }, {}},
    {"moment scale 1E-32: coordinates of some 5E+35",
     [](Drawing& d) { d.options.momentScale = 1e-32f; }, {Kind::moment, 1, 1}},
    {"end moments of 9E+34 at scale 1: a line at 9E+34",
     [](Drawing& d) {
       d.options.momentScale = 1;
       d.beam.q[2][1] = 0, d.beam.ms[2][1] = d.beam.md[2][1] = 9e34f;
     },
     {}},
    {"end moments of 2E+35 at scale 1: a line past the limit",
     [](Drawing& d) {
       d.options.momentScale = 1;
       d.beam.q[2][1] = 0, d.beam.ms[2][1] = d.beam.md[2][1] = 2e35f;
     },
     {Kind::moment, 2, 1}},
    {"shear scale 1E-33: shears of some 2000 kg at 2E+36",
     [](Drawing& d) { d.options.shearScale = 1e-33f; }, {Kind::shear, 1, 1}},
    {"the same shear scale without the shear diagram",
     [](Drawing& d) { d.options.shearScale = 1e-33f, d.options.shearWanted = "N"; }, {}},
    {"length scale 1E-34: the first span ends at 5E+36",
     [](Drawing& d) { d.options.lengthScale = 1e-34f; }, {Kind::span, 1, 0}},
    {"19 spans of 1.5E+32 m at length scale 1: span 7 ends past 1E+35",
     [](Drawing& d) {
       d.beam.spanCount = 19;
       d.options.lengthScale = 1;
       for (int i = 1; i <= maxSpans; ++i) d.beam.spanLength[i] = 1.5e32f;
     },
     {Kind::span, 7, 0}},
    {"the axes 1E+36 apart", [](Drawing& d) { d.options.axisDistance = 1e36f; }, {Kind::shearAxis, 0, 0}},
    {"the axes 1E+36 apart without the shear diagram",
     [](Drawing& d) { d.options.axisDistance = 1e36f, d.options.shearWanted = "N"; }, {}},
};

class DrawingLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(DrawingLimits, NameTheFirstPartPastTheLargestCoordinate) {
  Drawing d;
  GetParam().change(d);
  const UnwritablePart found = firstUnwritablePart(d.beam, d.options);
  EXPECT_EQ(found.kind, GetParam().expected.kind);
  EXPECT_EQ(found.span, GetParam().expected.span);
  EXPECT_EQ(found.condition, GetParam().expected.condition);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingLimits, ::testing::ValuesIn(limitCases), [](const auto& test) {
  std::string name;
  for (const char* c = test.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name + "_" + std::to_string(test.index);
});

TEST(DrawingLimits, TheLargestCoordinateIsWhatTheDxfTextCanRound) {
  // v x 1000 + 0.5 as a single stays finite up to the limit and well past it.
  const float largest = static_cast<float>(largestCoordinate);
  EXPECT_TRUE(std::isfinite(static_cast<float>(static_cast<double>(largest) * 1000.0 + 0.5)));
  EXPECT_TRUE(coordinateWritable(largestCoordinate));
  EXPECT_FALSE(coordinateWritable(std::nextafter(largestCoordinate, 1e36)));
  EXPECT_FALSE(coordinateWritable(NAN));
  EXPECT_FALSE(coordinateWritable(-INFINITY));
}

}  // namespace
}  // namespace travex::drawingLimits
