// The envelope of the moment and shear diagrams: drawn after the conditions
// of each diagram, on or outside every condition's curve at every abscissa,
// and reaching the largest sagging moment the values name.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "output/beam_values.h"
#include "output/diagram_tracer.h"
#include "tests/support/drawing_test_support.h"
#include "output/geometry.h"
#include "model/number_text.h"

namespace travex {
namespace {

using testing::Segment;

using testing::PartRecorder;

// A polyline's ordinate at x, or NAN outside it.
double polylineAt(const std::vector<Segment>& line, double x) {
  for (const Segment& s : line) {
    if (x >= std::fmin(s.x1, s.x2) - 1e-6 && x <= std::fmax(s.x1, s.x2) + 1e-6 && s.x1 != s.x2) {
      const double t = (x - s.x1) / (s.x2 - s.x1);
      return s.y1 + t * (s.y2 - s.y1);
    }
  }
  return NAN;
}

struct Envelopes {
  // Per span: the upper and lower polylines of moment and shear.
  std::map<int, std::vector<Segment>> momentUpper, momentLower, shearUpper, shearLower;
  std::vector<PartRecorder::Drawn> momentCurves, shearLines;
};

// Splits the recorded drawing: the moment part runs up to the second axis.
Envelopes split(const Beam& b, const DrawingOptions& o, const std::vector<PartRecorder::Drawn>& drawn) {
  Envelopes e;
  const DrawingPlan plan = planDrawing(b, o, &roundToThousandths);
    const diagram::Working& w = plan.working;
  int axes = 0;
  std::size_t k = 0;
  auto spanOf = [&](float x) {
    int span = 1;
    for (int i = 1; i <= w.spans; ++i)
      if (x >= plan.drawnSpanStart[i] - 1e-4f) span = i;
    return span;
  };
  while (k < drawn.size()) {
    const auto& d = drawn[k];
    if (d.part == diagram::group::axes) {
      ++axes, ++k;
      continue;
    }
    if (d.part != diagram::group::envelope) {
      (axes == 1 ? e.momentCurves : e.shearLines).push_back(d);
      ++k;
      continue;
    }
    // An envelope run: the upper polyline of a span, then its lower one,
    // each continuous from the left support.
    const int span = spanOf(d.s.x1 + 1e-3f);
    for (auto* target : {axes == 1 ? &e.momentUpper : &e.shearUpper, axes == 1 ? &e.momentLower : &e.shearLower}) {
      std::vector<Segment>& line = (*target)[span];
      line.push_back(drawn[k++].s);
      while (k < drawn.size() && drawn[k].part == diagram::group::envelope && drawn[k].s.x1 == line.back().x2 &&
             drawn[k].s.y1 == line.back().y2)
        line.push_back(drawn[k++].s);
    }
  }
  return e;
}

void randomBeam(std::uint32_t seed, Beam& b, DrawingOptions& o) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return static_cast<float>(lo + static_cast<int>(rng() % (hi - lo + 1))); };
  testing::setWorkedExample(b, o);
  b.spanCount = pick(1, 4);
  b.conditionCount = pick(1, 7);
  o.lengthScale = seed % 2 ? 50 : 20;
  o.momentScale = 500;
  o.shearScale = 500;
  o.hatched = seed % 3 ? "N" : "S";
  for (int i = 1; i <= b.spanCount; ++i) {
    b.spanLength[i] = pick(10, 90) / 10;
    for (int j = 1; j <= b.conditionCount; ++j) {
      b.q[i][j] = pick(-500, 3000);
      b.ms[i][j] = pick(-6000, 500);
      b.md[i][j] = pick(-6000, 500);
    }
  }
  o.extras.envelope = true;
}

TEST(Envelope, OnOrOutsideEveryConditionAndReachesTheLabelledMaximum) {
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    Beam b;
    DrawingOptions o;
    randomBeam(seed, b, o);
    if (b.conditionCount < 2) continue;  // one condition draws no envelope (OneConditionDrawsNone)
    PartRecorder recorder;
    traceDiagrams(planDrawing(b, o, &roundToThousandths), recorder);
    const Envelopes e = split(b, o, recorder.drawn);
    const int spans = static_cast<int>(b.spanCount);
    ASSERT_EQ(e.momentUpper.size(), static_cast<std::size_t>(spans));
    ASSERT_EQ(e.shearLower.size(), static_cast<std::size_t>(spans));
    // Every end point of a condition's curve lies between the envelopes
    // (y grows upwards: the upper moment envelope is drawn lowest).
    const DrawingPlan plan = planDrawing(b, o, &roundToThousandths);
    const diagram::Working& w = plan.working;
    auto spanAt = [&](double x) {
      int span = 1;
      for (int i = 1; i <= spans; ++i)
        if (x > plan.drawnSpanStart[i] + 1e-4) span = i;
      return span;
    };
    for (const auto& d : e.momentCurves) {
      if (d.s.x1 == d.s.x2) continue;  // hatching and closing lines
      const int span = spanAt((d.s.x1 + d.s.x2) / 2);
      for (auto [x, y] : {std::pair{d.s.x1, d.s.y1}, std::pair{d.s.x2, d.s.y2}}) {
        EXPECT_LE(polylineAt(e.momentUpper.at(span), x), y + 1e-4) << x;
        EXPECT_GE(polylineAt(e.momentLower.at(span), x), y - 1e-4) << x;
      }
    }
    for (const auto& d : e.shearLines) {
      if (d.s.x1 == d.s.x2) continue;
      const int span = spanAt((d.s.x1 + d.s.x2) / 2);
      for (int k = 0; k <= 20; ++k) {
        const double x = d.s.x1 + (d.s.x2 - d.s.x1) * k / 20.0, y = d.s.y1 + (d.s.y2 - d.s.y1) * k / 20.0;
        EXPECT_GE(polylineAt(e.shearUpper.at(span), x), y - 1e-4) << x;
        EXPECT_LE(polylineAt(e.shearLower.at(span), x), y + 1e-4) << x;
      }
    }
    // The lowest point of the upper moment envelope is the largest sagging
    // moment the values name, where one condition sags.
    const std::vector<SpanValues> values = beamValues(planDrawing(b, o));
    for (int i = 1; i <= spans; ++i) {
      if (!values[i].sag.present()) continue;
      double lowest = 1e30;
      for (const Segment& s : e.momentUpper.at(i)) lowest = std::fmin(lowest, std::fmin(s.y1, s.y2));
      const double expected = diagram::single(diagram::momentAxis - static_cast<double>(values[i].sag.value) * w.kM);
      EXPECT_NEAR(lowest, expected, 1e-5) << "span " << i;
    }
  }
}

TEST(Envelope, DrawnOnlyWhenAskedAndAfterTheConditionsOfEachDiagram) {
  Beam b;
  DrawingOptions o;
  randomBeam(5, b, o);
  PartRecorder with;
  traceDiagrams(planDrawing(b, o, &roundToThousandths), with);
  o.extras.envelope = false;
  PartRecorder without;
  traceDiagrams(planDrawing(b, o, &roundToThousandths), without);
  std::vector<int> order;  // the parts in the order they are drawn, runs merged
  for (const auto& d : with.drawn)
    if (order.empty() || order.back() != d.part) order.push_back(d.part);
  std::size_t envelopeRuns = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k] != diagram::group::envelope) continue;
    ++envelopeRuns;
    // Nothing but another envelope or the shear axis follows an envelope.
    if (k + 1 < order.size()) {
      EXPECT_EQ(order[k + 1], diagram::group::axes);
    }
  }
  EXPECT_EQ(envelopeRuns, 2u);
  // Without it the drawing is the same segments less the envelope's.
  std::vector<PartRecorder::Drawn> rest;
  for (const auto& d : with.drawn)
    if (d.part != diagram::group::envelope) rest.push_back(d);
  ASSERT_EQ(rest.size(), without.drawn.size());
  for (std::size_t k = 0; k < rest.size(); ++k) {
    EXPECT_EQ(rest[k].part, without.drawn[k].part);
    EXPECT_EQ(rest[k].s.x1, without.drawn[k].s.x1);
    EXPECT_EQ(rest[k].s.y2, without.drawn[k].s.y2);
  }
}

TEST(Envelope, CountedWithTheDrawingForTheProgress) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    Beam b;
    DrawingOptions o;
    randomBeam(seed, b, o);
    PartRecorder recorder;
    traceDiagrams(planDrawing(b, o, &roundToThousandths), recorder);
    EXPECT_EQ(planDrawing(b, o).segments, recorder.drawn.size()) << seed;
  }
}

// With the envelope, the hatching is drawn once, under it: from the upper
// envelope (or the axis) to the lower one (or the axis), and the conditions
// are not hatched.
TEST(Envelope, HatchedOnceUnderTheEnvelope) {
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.hatched = "S";
  o.extras.envelope = true;
  const DrawingPlan plan = planDrawing(b, o, &roundToThousandths);
  PartRecorder recorder;
  traceDiagrams(plan, recorder);
  EXPECT_EQ(recorder.drawn.size(), plan.segments);
  std::size_t hatching = 0;
  for (const auto& d : recorder.drawn) {
    if (d.part >= 1 && d.part <= maxConditions) {
      // A condition's vertical lines are its two closing lines only: at the supports.
      if (d.s.x1 == d.s.x2) {
        bool atSupport = false;
        for (int i = 1; i <= 4; ++i) {
          const float support = i <= 3 ? plan.drawnSpanStart[i] : plan.working.beamEnd;
          atSupport = atSupport || std::fabs(d.s.x1 - support) < 1e-3f || std::fabs(d.s.x1 - plan.working.spanStart[i < 4 ? i : 3]) < 1e-3f;
        }
        EXPECT_TRUE(atSupport) << d.s.x1;
      }
    }
    if (d.part == diagram::group::hatching) ++hatching;
  }
  // One hatch line per hatch abscissa of each span, in each diagram.
  std::uint64_t expected = 0;
  for (int i = 1; i <= 3; ++i) expected += 2 * plan.hatches[i];
  EXPECT_EQ(hatching, expected);
  // Span 1 (5 m, 10 cm) at its 1 m point (2 cm): the envelope of the three
  // conditions there, by hand: M1 = -1400 x + 5000 x - 1000 x^2 = 2600,
  // M2 = -1100 x + 5000 x - 1000 x^2 = 2900, M3 = -800 x + 2000 x - 400 x^2
  // = 800; all positive, so the line runs from the axis to the largest,
  // 2900 kgm = 2.9 cm below it.
  bool found = false;
  for (const auto& d : recorder.drawn) {
    if (d.part != diagram::group::hatching || std::fabs(d.s.x1 - 2) > 1e-4f || d.s.y1 > 50.5f) continue;
    found = true;
    EXPECT_NEAR(std::fmin(d.s.y1, d.s.y2), 50 - 2.9, 1e-3);
    EXPECT_NEAR(std::fmax(d.s.y1, d.s.y2), 50, 1e-3);
    break;
  }
  EXPECT_TRUE(found);
}

TEST(Envelope, OneConditionDrawsNone) {
  // The envelope of one condition would be that condition drawn again.
  Beam b;
  DrawingOptions o;
  testing::setWorkedExample(b, o);
  PartRecorder without;
  traceDiagrams(planDrawing(b, o, &roundToThousandths), without);
  o.extras.envelope = true;
  PartRecorder with;
  const DrawingPlan plan = planDrawing(b, o, &roundToThousandths);
  traceDiagrams(plan, with);
  EXPECT_FALSE(plan.drawn.envelope);
  ASSERT_EQ(with.drawn.size(), without.drawn.size());
  for (const auto& p : with.drawn) EXPECT_NE(p.part, diagram::group::envelope);
}

}  // namespace
}  // namespace travex
