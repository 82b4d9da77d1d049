#include "output/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/number_text.h"
#include "tests/support/drawing_test_support.h"

namespace travex {
namespace {

using testing::Segment;

// Records every segment.
class RecordingSink : public LineSink {
 public:
  void line(float x1, float y1, float x2, float y2) override { segments.push_back({x1, y1, x2, y2}); }
  bool stopped() const override { return stopAfter != 0 && segments.size() >= stopAfter; }

  std::vector<Segment> segments;
  std::size_t stopAfter = 0;  // stop once this many segments arrived
};

// A writer's rounding that adds half a unit, to see where it is used, and
// counts its uses.
int roundings = 0;
float shiftedByHalf(float v) {
  ++roundings;
  return v + 0.5f;
}

// A coordinate as 7 significant digits, as the examples give them.
std::string digits(float v) { return (v < 0 ? "-" : "") + magnitudeText(v); }

std::string text(const Segment& s) {
  return "(" + digits(s.x1) + ", " + digits(s.y1) + ")-(" + digits(s.x2) + ", " + digits(s.y2) + ")";
}

struct Drawing {
  Beam beam;
  DrawingOptions options;
};

// One span of 5 m, Q 100, MS -200, MD -300; scales 50 (length), 100, 100;
// axes 20 apart.
Drawing workedExample() {
  Drawing d;
  d.beam.spanCount = 1;
  d.beam.conditionCount = 1;
  d.beam.spanLength[1] = 5;
  d.beam.q[1][1] = 100;
  d.beam.ms[1][1] = -200;
  d.beam.md[1][1] = -300;
  d.options.lengthScale = 50;
  d.options.momentScale = 100;
  d.options.shearScale = 100;
  d.options.axisDistance = 20;
  d.options.hatched = "N";
  return d;
}

std::vector<Segment> trace(const Drawing& d, RecordingSink sink = {}) {
  traceDiagrams(planDrawing(d.beam, d.options), sink);
  return sink.segments;
}

TEST(TraceDiagrams, DrawsTheWorkedExample) {
  const auto s = trace(workedExample());
  ASSERT_EQ(s.size(), 1u + 100 + 2 + 1 + 1 + 2);
  EXPECT_EQ(text(s[0]), "(0, 50)-(10, 50)");            // moment axis
  EXPECT_EQ(text(s[1]), "(0, 52)-(.1, 51.88625)");      // first curve segment
  EXPECT_EQ(text(s[50]).substr(text(s[50]).find('-') + 1), "(4.999998, 49.375)");  // 50th point
  EXPECT_EQ(digits(s[100].x2) + " " + digits(s[100].y2), "10 53");  // last curve segment
  EXPECT_EQ(text(s[101]), "(0, 50)-(0, 52)");           // closing lines
  EXPECT_EQ(text(s[102]), "(10, 50)-(10, 53)");
  EXPECT_EQ(text(s[103]), "(0, 30)-(10, 30)");          // shear axis
  EXPECT_EQ(text(s[104]), "(0, 32.3)-(10, 27.3)");      // shear line
  EXPECT_EQ(text(s[105]), "(0, 30)-(0, 32.3)");
  EXPECT_EQ(text(s[106]), "(10, 30)-(10, 27.3)");
  // The curve is one polyline: each segment starts where the last one ended.
  for (int k = 2; k <= 100; ++k) {
    EXPECT_EQ(s[k].x1, s[k - 1].x2);
    EXPECT_EQ(s[k].y1, s[k - 1].y2);
  }
}

// "s" hatches like "S"; only an exact "S" draws the shear diagram.
TEST(TraceDiagrams, AnswersHatchingInEitherCaseShearOnlyInCapitals) {
  struct Case {
    const char* shear;
    const char* hatched;
    std::size_t segments;
  };
  // 100 curve segments, 40 hatch lines (0.125 m apart up to 5 m), 2 closing
  // lines; the shear: axis, line, 40 hatch lines, 2 closing lines.
  const Case cases[] = {
      {"S", "N", 1 + 100 + 2 + 1 + 1 + 2}, {"S", "S", 1 + 142 + 1 + 43},
      {"S", "s", 1 + 142 + 1 + 43},        {"s", "S", 1 + 142},
      {"N", "N", 1 + 102},                 {"N", "n", 1 + 102},
  };
  for (const auto& c : cases) {
    Drawing d = workedExample();
    d.options.shearWanted = c.shear;
    d.options.hatched = c.hatched;
    const auto s = trace(d);
    EXPECT_EQ(s.size(), c.segments) << c.shear << c.hatched;
    EXPECT_EQ(planDrawing(d.beam, d.options).segments, c.segments) << c.shear << c.hatched;
    // Without shear the drawing ends with the right closing line.
    if (std::string(c.shear) != "S") {
      EXPECT_EQ(text(s.back()), "(10, 50)-(10, 53)");
    }
  }
}

TEST(TraceDiagrams, HatchLinesStartOneSpacingInAndReachLOnlyExactly) {
  Drawing d = workedExample();
  d.options.hatched = "S";
  d.options.shearWanted = "N";
  auto s = trace(d);
  // Hatch lines follow the 100 curve segments.
  ASSERT_GE(s.size(), 141u);
  for (int k = 101; k <= 140; ++k) {
    const Segment& h = s[k];
    EXPECT_EQ(h.x1, h.x2);
    EXPECT_EQ(h.y1, 50.f);
    EXPECT_GT(h.x1, 0.f);
  }
  EXPECT_EQ(text(s[101]), "(.25, 50)-(.25, 51.72031)");  // x = 0.125 m
  EXPECT_EQ(s[140].x1, 10.f);  // 40 × 0.125 reaches 5 m exactly

  // With 4.9 m the sums stop at 4.875 m: no line at the right end.
  d.beam.spanLength[1] = 4.9f;
  s = trace(d);
  float last = 0;
  for (const Segment& h : s)
    if (h.x1 == h.x2 && h.y1 == 50 && h.x1 > last && h.x1 < 9.8f) last = h.x1;
  EXPECT_FLOAT_EQ(last, 9.75f);
}

// The sampling step and the hatch spacing by length scale, seen on paper:
// the first curve point lies step × 100 / scale from the support, the first
// hatch line 0.5 cm (below scale 50) or 0.25 cm (from 50 on).
TEST(TraceDiagrams, ChoosesStepAndHatchSpacingByLengthScale) {
  struct Case {
    float scale;
    double step;
    double hatchOnPaper;
  };
  const Case cases[] = {{10, 0.01, 0.5}, {19.5f, 0.01, 0.5}, {20, 0.02, 0.5},  {49, 0.02, 0.5},
                        {50, 0.05, 0.25}, {99, 0.05, 0.25}, {100, 0.1, 0.25}, {250, 0.1, 0.25}};
  for (const auto& c : cases) {
    Drawing d = workedExample();
    d.beam.spanLength[1] = 3;
    d.options.lengthScale = c.scale;
    d.options.hatched = "S";
    const auto s = trace(d);
    const double scale = c.scale;
    EXPECT_NEAR(s[1].x2 * scale / 100, c.step, 1e-6) << c.scale;
    const auto samples = static_cast<std::size_t>(std::lround(3 / c.step));
    const Segment& firstHatch = s[1 + samples];
    EXPECT_EQ(firstHatch.x1, firstHatch.x2) << c.scale;
    EXPECT_NEAR(firstHatch.x1, c.hatchOnPaper, 1e-6) << c.scale;
  }
}

TEST(TraceDiagrams, SpanShorterThanStep) {
  struct Case {
    float length;
    std::size_t curveSegments;
  };
  // Step 0.01 m at scale 10; one sample (at L) down to 0.02 × step.
  const Case cases[] = {{0.005f, 1}, {0.0003f, 1}, {0.0001f, 0}, {0.01f, 1}, {0.015f, 2}};
  for (const auto& c : cases) {
    Drawing d = workedExample();
    d.options.lengthScale = 10;
    d.options.shearWanted = "N";
    d.beam.spanLength[1] = c.length;
    const auto s = trace(d);
    ASSERT_EQ(s.size(), 1 + c.curveSegments + 2) << c.length;
    if (c.curveSegments == 1) {
      EXPECT_EQ(s[1].x1, 0.f);
      EXPECT_EQ(s[1].y1, 52.f);
      EXPECT_EQ(s[1].x2, s[3].x2);  // ends at x = L, where the right closing line stands
    }
  }
}

Drawing twoSpansTwoConditions() {
  Drawing d = workedExample();
  d.beam.spanCount = 2;
  d.beam.conditionCount = 2;
  d.beam.spanLength[2] = 4;
  d.beam.q[1][2] = 50;
  d.beam.q[2][1] = 80;
  d.beam.q[2][2] = 120;
  d.beam.ms[2][1] = -300;
  d.beam.ms[2][2] = -250;
  return d;
}

TEST(TraceDiagrams, DrawsEveryConditionOfASpanInOrderOverOneAxis) {
  const auto s = trace(twoSpansTwoConditions());
  // Moment axis from 0 to 18 cm, drawn once.
  EXPECT_EQ(text(s[0]), "(0, 50)-(18, 50)");
  std::size_t axes = 0;
  for (const Segment& seg : s) axes += seg.y1 == 50 && seg.y2 == 50 && seg.x1 != seg.x2;
  EXPECT_EQ(axes, 1u);
  // Span 1 condition 1: 100 segments + 2 closing; then condition 2 (Q 50, no end moments).
  EXPECT_EQ(text(s[103]), "(0, 50)-(.1, 49.93813)");
  // Span 2 starts at 10 cm, condition 1 with MS -300.
  EXPECT_EQ(text(s[205]), "(10, 53)-(10.1, 52.8835)");
}

// The writer's rounding is applied to each span start right after the first left
// closing line, and to the shear axis ordinate; to nothing else.
TEST(TraceDiagrams, RoundsTheSpanStartsAndTheShearAxisOnly) {
  const Drawing d = twoSpansTwoConditions();
  RecordingSink sink;
  roundings = 0;
  traceDiagrams(planDrawing(d.beam, d.options, &shiftedByHalf), sink);
  const auto& s = sink.segments;
  EXPECT_EQ(roundings, 2 + 1);
  EXPECT_EQ(s[0].x1, 0.f);           // the axis uses X[1] as computed
  EXPECT_EQ(s[1].x1, 0.f);           // the first curve too
  EXPECT_EQ(text(s[101]), "(0, 50)-(0, 52)");       // the first left closing line
  EXPECT_EQ(text(s[102]), "(10.5, 50)-(10.5, 53)");  // then X[1] + 0.5 from here on
  EXPECT_EQ(s[103].x1, 0.5f);                        // condition 2 of span 1
  EXPECT_EQ(s[205].x1, 10.f);                        // span 2 not rounded yet
  const Segment shearAxis = s[s.size() - 4 * 3 - 1];
  EXPECT_EQ(text(shearAxis), "(.5, 30.5)-(18, 30.5)");
}

TEST(TraceDiagrams, StopsOnceTheSinkStops) {
  for (std::size_t stop : {1u, 5u, 150u}) {
    RecordingSink sink;
    sink.stopAfter = stop;
    const Drawing d = twoSpansTwoConditions();
    traceDiagrams(planDrawing(d.beam, d.options), sink);
    EXPECT_EQ(sink.segments.size(), stop);
  }
}

// Loads of 1e31 kgm over scales of 1e31 kgm a centimetre draw the same
// diagrams as loads of 1 over scales of 1: no finite value is too large.
TEST(TraceDiagrams, DrawsFiniteValuesHoweverLarge) {
  const Drawing d = twoSpansTwoConditions();
  Drawing large = d;
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) {
      large.beam.q[i][j] *= 1e31f;
      large.beam.ms[i][j] *= 1e31f;
      large.beam.md[i][j] *= 1e31f;
    }
  }
  large.options.momentScale *= 1e31f;
  large.options.shearScale *= 1e31f;
  const auto expected = trace(d), got = trace(large);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k].x1, expected[k].x1) << k;
    EXPECT_NEAR(got[k].y1, expected[k].y1, 1e-4) << k;
    EXPECT_NEAR(got[k].y2, expected[k].y2, 1e-4) << k;
  }
  EXPECT_EQ(planDrawing(large.beam, large.options).segments, got.size());
}

// Inputs that the screens refuse, or that a data file may hold: every loop
// ends, no coordinate is ever non-finite, and the plan's count agrees.
struct Oddity {
  const char* name;
  void (*apply)(Drawing&);
  std::size_t segments;  // expected number, or 0 for "just agree"
};

const Oddity oddities[] = {
    {"zero span length", [](Drawing& d) { d.beam.spanLength[2] = 0; }, 1 + 102 * 2 + 1 + 3 * 2},
    {"negative span length", [](Drawing& d) { d.beam.spanLength[2] = -4; }, 0},
    {"zero moment scale", [](Drawing& d) { d.options.momentScale = 0; }, 1 + 1 + 3 * 4},
    {"zero shear scale", [](Drawing& d) { d.options.shearScale = 0; }, 1 + 102 * 2 + 82 * 2 + 1},
    {"zero length scale", [](Drawing& d) { d.options.lengthScale = 0; }, 0},
    {"negative length scale",
     [](Drawing& d) {
       d.options.lengthScale = -50;
       d.options.hatched = "S";
     },
     0},
    {"NaN load", [](Drawing& d) { d.beam.q[1][2] = std::numeric_limits<float>::quiet_NaN(); }, 0},
    {"infinite span", [](Drawing& d) { d.beam.spanLength[1] = std::numeric_limits<float>::infinity(); }, 0},
    {"NaN span", [](Drawing& d) { d.beam.spanLength[2] = std::numeric_limits<float>::quiet_NaN(); }, 0},
    {"huge load", [](Drawing& d) { d.beam.q[2][2] = 3e38f; }, 0},
    {"tiny moment scale", [](Drawing& d) { d.options.momentScale = 1e-38f; }, 0},
    {"infinite axis distance",
     [](Drawing& d) { d.options.axisDistance = std::numeric_limits<float>::infinity(); }, 1 + 102 * 2 + 82 * 2},
    {"NaN counts", [](Drawing& d) { d.beam.spanCount = std::numeric_limits<float>::quiet_NaN(); }, 0},
    {"counts beyond the tables",
     [](Drawing& d) {
       d.beam.spanCount = 1e9f;
       d.beam.conditionCount = 1e9f;
     },
     0},
    {"sums that stop advancing (262144 m at step 0.01)",
     [](Drawing& d) {
       d.beam.spanCount = 1;
       d.beam.conditionCount = 1;
       d.beam.spanLength[1] = 300000;
       d.options.lengthScale = 10;
       d.options.shearWanted = "N";
     },
     0},
    {"a span of kilometres, where L + step rounds to L + tolerance",
     [](Drawing& d) {
       d.beam.spanLength[1] = 200000;
       d.options.lengthScale = 10;
       d.options.shearWanted = "N";
     },
     0},
    {"hatch sums that stop advancing",
     [](Drawing& d) {
       d.beam.spanCount = 1;
       d.beam.conditionCount = 1;
       d.beam.spanLength[1] = 20;
       d.options.lengthScale = 0.0001f;
       d.options.hatched = "S";
     },
     0},
};

// Counts segments and non-finite coordinates, keeping nothing.
class CheckingSink : public LineSink {
 public:
  void line(float x1, float y1, float x2, float y2) override {
    ++segments;
    nonFinite += !std::isfinite(x1) + !std::isfinite(y1) + !std::isfinite(x2) + !std::isfinite(y2);
  }
  std::size_t segments = 0, nonFinite = 0;
};

TEST(TraceDiagrams, EndsAndStaysFiniteWhateverTheRecordsHold) {
  for (const Oddity& o : oddities) {
    Drawing d = twoSpansTwoConditions();
    o.apply(d);
    CheckingSink sink;
    traceDiagrams(planDrawing(d.beam, d.options, &roundToThousandths), sink);
    EXPECT_EQ(sink.nonFinite, 0u) << o.name;
    EXPECT_EQ(planDrawing(d.beam, d.options).segments, sink.segments) << o.name;
    if (o.segments != 0) {
      EXPECT_EQ(sink.segments, o.segments) << o.name;
    }
  }
}

// Follows one span drawn from x = 0: the last point of the moment curve, the
// largest advance of the curve, and the abscissa of the last hatch line
// before each left-end closing line, keeping nothing else.
class SpanEndSink : public LineSink {
 public:
  void line(float x1, float y1, float x2, float y2) override {
    ++segments;
    if (x1 != x2) {
      const bool axis = x1 == 0 && y1 == y2 && (y1 == 50 || y1 == 30);
      if (axis && y1 == 30) shearStarted = true;
      if (!axis && !shearStarted) {
        curveEnd = {x2, y2};
        largestAdvance = std::max(largestAdvance, x2 - x1);
      }
      return;
    }
    if (x1 == 0) lastHatchBeforeClosing.push_back(lastVertical);
    lastVertical = x1;
    rightEnd = x1;
  }
  std::uint64_t segments = 0;
  std::pair<float, float> curveEnd{};
  float largestAdvance = 0, lastVertical = 0, rightEnd = 0;
  bool shearStarted = false;
  std::vector<float> lastHatchBeforeClosing;
};

TEST(TraceDiagrams, CurvesAndHatchReachTheEndOfTheSpanWhereSumsOfTheStepStall) {
  struct Case {
    const char* name;
    float length, lengthScale;
    const char* hatched;
    const char* shear;
    float largestAdvance;  // in metres: the step, or the single's spacing at L
  };
  // 0.01 m sums stall from 262144 m on; hatch steps of 0.0000005 m from 16 m.
  const Case cases[] = {{"a curve of 300 km at length scale 10", 300000, 10, "N", "N", 0.03125f},
                        {"hatch of 20 m at length scale 0.0001", 20, 0.0001f, "S", "N", 0.01f}};
  for (const Case& c : cases) {
    Drawing d;
    d.beam.spanCount = 1;
    d.beam.conditionCount = 1;
    d.beam.spanLength[1] = c.length;
    d.beam.ms[1][1] = -1000;
    d.beam.md[1][1] = -500;
    d.options.lengthScale = c.lengthScale;
    d.options.momentScale = 1000;
    d.options.shearScale = 1000;
    d.options.axisDistance = 20;
    d.options.hatched = c.hatched;
    d.options.shearWanted = c.shear;
    SpanEndSink sink;
    traceDiagrams(planDrawing(d.beam, d.options), sink);
    EXPECT_EQ(sink.curveEnd.first, sink.rightEnd) << c.name << ": the curve ends at L";
    EXPECT_FLOAT_EQ(sink.curveEnd.second, 50.5f) << c.name << ": at MD";
    const float ulpOfEnd = std::nextafter(sink.rightEnd, 1e38f) - sink.rightEnd;
    EXPECT_LE(sink.largestAdvance, 100 / c.lengthScale * c.largestAdvance * 1.001f + 2 * ulpOfEnd)
        << c.name << ": no straight stretch";
    if (std::string(c.hatched) == "S") {
      ASSERT_EQ(sink.lastHatchBeforeClosing.size(), 1u) << c.name;
      for (float x : sink.lastHatchBeforeClosing) EXPECT_EQ(x, sink.rightEnd) << c.name << ": the last hatch at L";
    }
    EXPECT_EQ(planDrawing(d.beam, d.options).segments, sink.segments) << c.name;
  }
}

TEST(CountSegments, EqualsTheSegmentsStreamed) {
  struct Case {
    float lengthScale;
    const char* hatched;
    const char* shear;
  };
  const Case cases[] = {{10, "S", "S"}, {20, "N", "S"}, {33, "S", "N"}, {50, "S", "S"}, {75, "N", "N"},
                        {100, "S", "S"}, {1000, "S", "S"}};
  for (const auto& c : cases) {
    Drawing d = twoSpansTwoConditions();
    d.beam.spanCount = 3;
    d.beam.spanLength[3] = 7.33f;
    d.options.lengthScale = c.lengthScale;
    d.options.hatched = c.hatched;
    d.options.shearWanted = c.shear;
    EXPECT_EQ(planDrawing(d.beam, d.options).segments, trace(d).size()) << c.lengthScale;
  }
}

TEST(TraceDiagrams, GivesTheSameSegmentsAgain) {
  const Drawing d = twoSpansTwoConditions();
  const auto first = trace(d), second = trace(d);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(text(first[k]), text(second[k]));
}

}  // namespace
}  // namespace travex
