// Where the values stand on the drawing: 0.5 cm from the point each names,
// on the outer side of its curve, centred or beside a support, turned
// upright where the room across is narrower than the text; 2.5 mm
// lettering, 3.5 mm for the name.

#include "output/value_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "output/beam_values.h"
#include "output/diagram_tracer.h"
#include "solver/beam_solver.h"
#include "tests/support/drawing_test_support.h"

namespace travex {
namespace {

using testing::Segment;

const PlacedText* find(const PlacedValues& v, const std::string& text) {
  for (const PlacedText& t : v.texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST(ValueLabels, EachHalfACentimetreFromItsPointOnTheOuterSide) {
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  const PlacedValues v = placeValues(planDrawing(b, o, &roundToThousandths));
  // 1 cm = 1000 kgm and 1000 kg, 1:50: x metres lie at 2 x cm; the moment
  // axis at 50, the shear axis at 30.
  const struct {
    const char* text;
    float x, y;  // the point named
    Across across;
    Upright upright;  // top: hangs below the point; bottom: stands above it
  } cases[] = {
      {"3803 Kgm (cc 2)", 3.9f, 50 - 3.8025f - 0.5f, Across::centre, Upright::top},
      {"-7000 Kgm (cc 1)", 10, 50 + 7 + 0.5f, Across::centre, Upright::bottom},
      {"-6000 Kgm (cc 1)", 22, 50 + 6 + 0.5f, Across::centre, Upright::bottom},
      {"+3900 Kg (cc 2)", 0.1f, 30 + 3.9f + 0.5f, Across::left, Upright::bottom},
      {"-6400 Kg (cc 1)", 9.9f, 30 - 6.4f - 0.5f, Across::right, Upright::top},
  };
  for (const auto& c : cases) {
    const PlacedText* t = find(v, c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_NEAR(t->x, c.x, 1e-4) << c.text;
    EXPECT_NEAR(t->y, c.y, 1e-3) << c.text;
    EXPECT_EQ(t->across, c.across) << c.text;
    EXPECT_EQ(t->upright, c.upright) << c.text;
    EXPECT_EQ(t->angle, 0) << c.text;
    EXPECT_EQ(t->height, valueHeight) << c.text;
  }
  // The title block to the right of the beam's end (30 cm), the name in
  // larger letters first.
  ASSERT_NE(find(v, "TRAVE"), nullptr);
  EXPECT_EQ(find(v, "TRAVE")->height, titleHeight);
  for (const char* line : {"TRAVE", "Momenti: 1 cm = 1000 Kgm", "Campate: 3", "Condizioni di carico: 3"})
    EXPECT_GT(find(v, line)->x, 30) << line;
  // One tick per zero point, across the moment axis.
  std::size_t zeros = 0;
  for (const SpanValues& s : beamValues(planDrawing(b, o))) zeros += s.upperZeros.size() + s.lowerZeros.size();
  ASSERT_EQ(v.ticks.size(), zeros);
  for (const Tick& t : v.ticks) {
    EXPECT_EQ(t.x1, t.x2);
    EXPECT_LT(t.y1, 50);
    EXPECT_GT(t.y2, 50);
  }
}

TEST(ValueLabels, SupportsWithDifferentMomentsOnEachSideShowBoth) {
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  b.md[1][1] = -7200;  // span 1 ends at -7200, span 2 starts at -7000
  const PlacedValues v = placeValues(planDrawing(b, o, &roundToThousandths));
  const PlacedText* left = find(v, "-7200 Kgm (cc 1)");
  const PlacedText* right = find(v, "-7000 Kgm (cc 1)");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->across, Across::right);  // ends left of the support at 10 cm
  EXPECT_LT(left->x, 10);
  EXPECT_NEAR(left->y, 50 + 7.2 + 0.5, 1e-4);
  EXPECT_EQ(right->across, Across::left);  // starts right of it
  EXPECT_GT(right->x, 10);
  EXPECT_NEAR(right->y, 50 + 7 + 0.5, 1e-4);
}

TEST(ValueLabels, TurnedUprightWhereTheSpanIsNarrowerThanTheText) {
  // "65 Kgm (cc 1)" is taken as 13 letters of 0.9 x 0.25 cm: 2.9 cm.
  const struct {
    float lengthScale;
    float angle;
  } cases[] = {{50, 0}, {150, 0}, {200, 90}, {1000, 90}};  // the span 10, 3.3, 2.5 and 0.5 cm wide
  for (const auto& c : cases) {
    Beam b;
    DrawingOptions o;
    testing::setWorkedExample(b, o);
    o.lengthScale = c.lengthScale;
    const PlacedValues v = placeValues(planDrawing(b, o, &roundToThousandths));
    const PlacedText* sag = find(v, "65 Kgm (cc 1)");
    ASSERT_NE(sag, nullptr) << c.lengthScale;
    EXPECT_EQ(sag->angle, c.angle) << c.lengthScale;
    if (c.angle == 90) {
      // Reading upwards, it ends half a centimetre below the point.
      EXPECT_EQ(sag->across, Across::right);
      EXPECT_NEAR(sag->y, 50 - 0.645 - 0.5, 1e-4);
    }
  }
}

TEST(ValueLabels, NoneWhereNothingSagsOrHogs) {
  Beam b;
  DrawingOptions o;
  testing::setWorkedExample(b, o);
  b.q[1][1] = 0, b.ms[1][1] = 0, b.md[1][1] = 0;
  const PlacedValues v = placeValues(planDrawing(b, o, &roundToThousandths));
  for (const PlacedText& t : v.texts)
    if (t.x < 10) {  // left of the title block
      EXPECT_EQ(t.text.find("Kgm"), std::string::npos) << t.text;
    }
  EXPECT_TRUE(v.ticks.empty());
  EXPECT_NE(find(v, "PONTE"), nullptr);
}

TEST(ValueLabels, InTonnesAndMetresWhenAsked) {
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.extras.tonnes = true;
  const PlacedValues v = placeValues(planDrawing(b, o, &roundToThousandths));
  // 3802,5 kgm = 3,80 tm; the reaction of 12566,7 kg = 12,57 t; 1 cm =
  // 1000 kgm = 1 tm.
  for (const char* text : {"3,80 tm (cc 2)", "-7,00 tm (cc 1)", "+3,90 t (cc 2)", "R = 12,57 t (cc 1)",
                           "Momenti: 1 cm = 1 tm", "Tagli: 1 cm = 1 t"})
    EXPECT_NE(find(v, text), nullptr) << text;
  for (const PlacedText& t : v.texts) EXPECT_EQ(t.text.find("Kg"), std::string::npos) << t.text;
}

// Does the segment cross the box (or run inside it)?
bool crosses(const Segment& s, const TextBox& b) {
  // Clip the segment to the box's slab in x, then in y (Liang-Barsky).
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
    return true;
  };
  return clip(-dx, s.x1 - b.x0) && clip(dx, b.x1 - s.x1) && clip(-dy, s.y1 - b.y0) && clip(dy, b.y1 - s.y1) && t0 <= t1;
}

// The zero points where the bars are cut: measured from the nearest
// support, each written once, upright in a row that no line of the drawing
// crosses.
TEST(ValueLabels, ZeroPointsFromTheNearestSupportOnceEachAndClearOfEveryLine) {
  for (const bool oneCondition : {false, true}) {
    Beam b;
    DrawingOptions o;
    testing::setPatternedBeam(b, o);
    o.hatched = "S";
    o.extras.envelope = o.extras.values = true;
    if (oneCondition) b.conditionCount = 1;
    const DrawingPlan plan = planDrawing(b, o, &roundToThousandths);
    const PlacedValues v = placeValues(plan);
    testing::SegmentRecorder lines;
    traceDiagrams(plan, lines);
    std::vector<std::string> zeros;
    for (const PlacedText& t : v.texts) {
      if (t.text.size() < 3 || t.text.substr(t.text.size() - 3) != " mt" || t.text.find("Kgm") != std::string::npos)
        continue;
      zeros.push_back(t.text);
      EXPECT_EQ(t.angle, 90) << t.text;
      const TextBox box = textBox(t);
      for (const Segment& s : lines.segments) EXPECT_FALSE(crosses(s, box)) << t.text << " crossed";
      for (const Tick& k : v.ticks) EXPECT_FALSE(crosses({k.x1, k.y1, k.x2, k.y2}, box)) << t.text;
    }
    std::sort(zeros.begin(), zeros.end());
    // By hand: all three conditions, span 1 (5 m) 0,75 from the left and
    // 3,90 from the left = 1,10 from the right, 3,00 = 2,00 from the right;
    // span 2 (6 m) 1,13 and 5,33 = 0,67 from the right; span 3 (4 m) 2,19
    // = 1,81 from the right. Condition 1 alone: span 1, M = 3600 x - 1000
    // x^2, zero at 3,6 (1,40 from the right); span 2, M = -7000 + 6166,67 x
    // - 1000 x^2, zero at 1,50 and 4,67 (1,33 from the right); span 3, M =
    // -6000 + 5500 x - 1000 x^2, zero at 1,50 (and at the support, 4).
    const std::vector<std::string> expected =
        oneCondition ? std::vector<std::string>{"1,33 mt", "1,40 mt", "1,50 mt", "1,50 mt"}
                     : std::vector<std::string>{"0,67 mt", "0,75 mt", "1,10 mt", "1,13 mt", "1,81 mt", "2,00 mt"};
    EXPECT_EQ(zeros, expected);
    EXPECT_EQ(v.ticks.size(), expected.size());
  }
}

// The values that size the top steel away from the supports: a span whose
// lower envelope stays below zero, a lifting load's negative moment inside
// a span, a support whose moment is positive; and none at a free end.
TEST(ValueLabels, TheHoggingInsideASpanThePositiveSupportMomentAndNoneAtAFreeEnd) {
  Beam b;
  DrawingOptions o;
  testing::setWorkedExample(b, o);
  b.spanCount = 3;
  b.conditionCount = 2;
  const float lengths[] = {2, 3, 4};
  // Span 1: a cantilever, free at its left end. Span 2: short between
  // loaded ones, below zero throughout in both conditions. Span 3: lifted.
  const float loads[2][3][3] = {
      {{500, 0, -1000}, {500, -6000, -6000}, {-1000, 1500, 0}},
      {{500, 0, -1000}, {2000, -3000, -3000}, {-1000, 0, 0}},
  };
  for (int i = 1; i <= 3; ++i) {
    b.spanLength[i] = lengths[i - 1];
    for (int j = 1; j <= 2; ++j) {
      b.q[i][j] = loads[j - 1][i - 1][0];
      b.ms[i][j] = loads[j - 1][i - 1][1];
      b.md[i][j] = loads[j - 1][i - 1][2];
    }
  }
  const PlacedValues v = placeValues(planDrawing(b, o, &roundToThousandths));
  // Span 2 by hand: M1 = -6000 + 250 x (3 - x), M2 = -3000 + 1000 x (3 - x);
  // M1 - M2 = -3000 - 750 x (3 - x) < 0, so the lower envelope is M1,
  // highest at mid-span: -6000 + 562,5 = -5437,5, 1,50 from either support.
  EXPECT_NE(find(v, "-5438 Kgm (cc 1) a 1,50 mt"), nullptr);
  // Span 3, condition 2: M = 500 x (x - 4), lowest at 2: -2000.
  EXPECT_NE(find(v, "-2000 Kgm (cc 2)"), nullptr);
  // Condition 1 starts span 3 at +1500: below the axis at the support.
  const PlacedText* positive = find(v, "1500 Kgm (cc 1)");
  ASSERT_NE(positive, nullptr);
  EXPECT_LT(positive->y, 50);
  // The free end of the cantilever: moment and shear zero, no value there.
  for (const PlacedText& t : v.texts) EXPECT_NE(t.text.rfind("0 Kg (cc", 0), 0u) << t.text;
}

}  // namespace
}  // namespace travex

namespace travex {
namespace {

// A beam of two spans, 6 m with an overhang of 2 m at the right, its
// moments from the solver: in condition 1 the overhang alone is loaded, so
// the first support is lifted; in condition 2 everything is.
struct OverhangBeam {
  Beam beam;
  DrawingOptions options;
  SolverInput input;
  OverhangBeam() {
    testing::setPatternedBeam(beam, options);
    beam.spanCount = 2;
    beam.conditionCount = 2;
    beam.spanLength[1] = 6, beam.spanLength[2] = 2;
    beam.q[1][1] = 0, beam.q[2][1] = 3000;
    beam.q[1][2] = 1000, beam.q[2][2] = 3000;
    input.rightEnd = beamEnd::cantilever;
    EXPECT_EQ(computeMoments(beam, input), "");
  }
};

TEST(ValueLabels, ReactionsAtEverySupportWithUpliftAndNoneAtTheFreeEnd) {
  OverhangBeam o;
  const PlacedValues v = placeValues(planDrawing(o.beam, o.options, &roundToThousandths));
  // The root moment -3000 * 2^2 / 2 = -6000 kgm. Condition 1: the first
  // support takes -6000 / 6 = -1000 kg, the second 6000 + 1000. Condition 2:
  // 3000 - 1000 = 2000 and 3000 + 1000 + 6000 = 10000.
  const PlacedText* first = find(v, "R = 2000 Kg (cc 2), min -1000 Kg (cc 1)");
  ASSERT_NE(first, nullptr);
  // In a row below everything: the lowest point is condition 2's shear at
  // the end of span 1, V0 = -6000 / 6 + 3000 = 2000, VL = 2000 - 6000 =
  // -4000 kg, drawn at 30 - 4 = 26 (1 cm = 1000 kg, shear
  // axis at 30), its label hanging 0.5 cm below it to 25.25; the reactions
  // hang 0.5 cm below that.
  EXPECT_NEAR(first->y, 25.25f - valueGap, 1e-4);
  // Wider (8.8 cm) than the half of span 1 (6 cm): upright beside the
  // support, reading upwards, hanging from the row.
  EXPECT_EQ(first->angle, 90);
  EXPECT_NEAR(first->x, valueHeight / 2, 1e-6);
  EXPECT_EQ(first->across, Across::right);
  const PlacedText* middle = find(v, "R = 10000 Kg (cc 2)");
  ASSERT_NE(middle, nullptr);
  // 4.3 cm wide, more than twice the half of the 2 m overhang (4 cm on
  // paper): upright on the support's line.
  EXPECT_EQ(middle->angle, 90);
  EXPECT_NEAR(middle->x, 12, 1e-4);
  EXPECT_NEAR(middle->y, first->y, 1e-6);
  for (const PlacedText& t : v.texts) EXPECT_EQ(t.text.find("R = 0"), std::string::npos) << t.text;
  EXPECT_EQ(reactionValues(planDrawing(o.beam, o.options))[3].largest.present(), false);
}

TEST(ValueLabels, TheTitleBlockListsTheSpansOfArrangedConditionsOnly) {
  OverhangBeam o;
  EXPECT_EQ(find(placeValues(planDrawing(o.beam, o.options, &roundToThousandths)), "cc 1: campate caricate 1"), nullptr);
  for (int i = 1; i <= 2; ++i) o.input.permanent[i] = 1000, o.input.variable[i] = 2000;
  ASSERT_EQ(arrangeConditions(o.beam, o.input), "");
  o.options.loadedSpans = loadedSpansTexts(o.beam, o.input);
  const PlacedValues v = placeValues(planDrawing(o.beam, o.options, &roundToThousandths));
  // All loaded; the root's moment loads the overhang; span 1 sags most
  // with span 1 alone.
  ASSERT_EQ(o.beam.conditionCount, 3);
  EXPECT_NE(find(v, "cc 1: campate caricate 1, 2"), nullptr);
  EXPECT_NE(find(v, "cc 2: campate caricate 2"), nullptr);
  EXPECT_NE(find(v, "cc 3: campate caricate 1"), nullptr);
  EXPECT_GT(find(v, "cc 3: campate caricate 1")->x, 16);  // in the title block, right of the beam
}

}  // namespace
}  // namespace travex
