/*
 * Checks the beam solver against results reached by other routes: handbook coefficients, hand
 * calculations, numerically integrated slopes and plain equilibrium. Beams normally pass
 * unsolvableReason before supportMoments solves them, and the resulting support moments are then
 * split into left and right end moments per span for supportReactions. Spans count from 1 and
 * supports from 0, so span i lies between supports i - 1 and i. The random tests use fixed seeds.
 * The last tests cover the statics of a single span and the rounding of moments to whole numbers
 * and text.
 */
#include "solver/continuous_beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/support/continuous_beams.h"

#include "model/typed_number.h"

namespace travex {
namespace {

using testing_beams::beamOf;

// Fills the whole table, slots beyond the beam's last span included, so one result fits a beam of
// whatever span count.
SpanLoads uniform(double q) {
  SpanLoads loads{};
  loads.fill(q);
  return loads;
}

// The lengths inside beam only set the span count, since the test overwrites them; the end kinds
// are what tells cases of equal count apart.
struct TextbookCase {
  const char* name;
  ContinuousBeam beam;
  std::vector<double> moments;  // supports 0..n, in units of q L^2 (L = 1, q = 1)
};

class Textbook : public ::testing::TestWithParam<TextbookCase> {};

TEST_P(Textbook, SupportMomentsAreTheHandbooks) {
  // Every span 6 m, 1500 kg/m: the handbook coefficients times q L^2.
  const double q = 1500, L = 6;
  // A copy, because the parameter is const and its lengths are about to change.
  ContinuousBeam beam = GetParam().beam;
  for (int i = 1; i <= beam.spanCount; ++i) beam.length[i] = L;
  ASSERT_EQ(unsolvableReason(beam), "");
  const SupportTable m = supportMoments(beam, uniform(q));
  // Fatal on purpose: the loop below indexes the expected moments up to spanCount and would read
  // past a shorter list.
  ASSERT_EQ(GetParam().moments.size(), static_cast<std::size_t>(beam.spanCount + 1));
  for (int j = 0; j <= beam.spanCount; ++j)
    EXPECT_NEAR(m[j], GetParam().moments[j] * q * L * L, 1e-7) << "support " << j;
}

INSTANTIATE_TEST_SUITE_P(
    Beams, Textbook,
    ::testing::Values(
        TextbookCase{"SimpleSpan", beamOf({1}), {0, 0}},
        TextbookCase{"TwoEqualSpans", beamOf({1, 1}), {0, -1.0 / 8, 0}},
        TextbookCase{"ThreeEqualSpans", beamOf({1, 1, 1}), {0, -0.1, -0.1, 0}},
        TextbookCase{"FourEqualSpans", beamOf({1, 1, 1, 1}), {0, -3.0 / 28, -2.0 / 28, -3.0 / 28, 0}},
        TextbookCase{"FixedFixed", beamOf({1}, EndKind::fixed, EndKind::fixed), {-1.0 / 12, -1.0 / 12}},
        TextbookCase{"ProppedFixedLeft", beamOf({1}, EndKind::fixed), {-1.0 / 8, 0}},
        TextbookCase{"ProppedFixedRight", beamOf({1}, EndKind::pinned, EndKind::fixed), {0, -1.0 / 8}},
        TextbookCase{"TwoSpansFixedBothEnds", beamOf({1, 1}, EndKind::fixed, EndKind::fixed),
                     {-1.0 / 12, -1.0 / 12, -1.0 / 12}},
        TextbookCase{"CantileverFreeLeft", beamOf({1}, EndKind::free, EndKind::fixed), {0, -0.5}},
        TextbookCase{"CantileverFreeRight", beamOf({1}, EndKind::fixed, EndKind::free), {-0.5, 0}},
        // The overhang's root moment -qL^2/2 carried over to the next span.
        TextbookCase{"OverhangAndSpan", beamOf({1, 1}, EndKind::free), {0, -0.5, 0}},
        TextbookCase{"TwoOverhangs", beamOf({1, 1, 1}, EndKind::free, EndKind::free), {0, -0.5, -0.5, 0}},
        // Span 2 pinned at 1 with -qL^2/2 there, fixed at 2: M2 = -(qL^2/4 - qL^2/2) / 2 = +qL^2/8.
        TextbookCase{"OverhangAndFixedSpan", beamOf({1, 1}, EndKind::free, EndKind::fixed), {0, -0.5, 1.0 / 8}}),
    [](const testing::TestParamInfo<TextbookCase>& param) { return std::string(param.param.name); });

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const TextbookCase& c, std::ostream* os) { *os << c.name; }

TEST(SupportMoments, AStifferSpanDrawsTheMomentTowardItsOwnFixedEndMoment) {
  // Two spans of 4 and 8 m, the second twice as stiff, 1000 kg/m: the three
  // moment equation 2 M (4 + 8/2) = -(1000 * 4^3 / 4 + 1000 * 8^3 / 2 / 4),
  // M = -80000 / 16, where equal stiffness would give -(16000 + 128000) / 24.
  ContinuousBeam beam = beamOf({4, 8});
  // Length over stiffness is now 4 for both spans, so the support moment is the plain mean of
  // -2000 and -8000, the -qL^2/8 of each span. With equal stiffness the weights would be 4 and 8,
  // giving -6000.
  beam.stiffness[2] = 2;
  const SupportTable m = supportMoments(beam, uniform(1000));
  EXPECT_NEAR(m[1], -5000, 1e-9);
}

struct MechanismCase {
  int spans;
  EndKind left, right;
  bool mechanism;
};

// A free end takes away a support. One span therefore needs a fixed end opposite a free one, and
// two spans with both ends free balance on a single support, while three such spans keep two
// supports and stand.
TEST(UnsolvableReason, RefusesEveryMechanismAndNoStableBeam) {
  const MechanismCase cases[] = {
      {1, EndKind::free, EndKind::pinned, true},  {1, EndKind::pinned, EndKind::free, true},
      {1, EndKind::free, EndKind::free, true},    {2, EndKind::free, EndKind::free, true},
      {1, EndKind::free, EndKind::fixed, false},  {1, EndKind::fixed, EndKind::free, false},
      {2, EndKind::free, EndKind::pinned, false}, {2, EndKind::pinned, EndKind::free, false},
      {3, EndKind::free, EndKind::free, false},   {1, EndKind::pinned, EndKind::pinned, false},
      {19, EndKind::free, EndKind::free, false},
  };
  for (const MechanismCase& c : cases) {
    const std::string reason = unsolvableReason(beamOf(std::vector<double>(c.spans, 5.0), c.left, c.right));
    if (c.mechanism) {
      // Only the key word is matched, so the rest of the message may be reworded without breaking
      // the test.
      EXPECT_NE(reason.find("labile"), std::string::npos) << c.spans << " spans: " << reason;
    } else {
      EXPECT_EQ(reason, "") << c.spans << " spans";
    }
  }
}

TEST(UnsolvableReason, NamesTheSpanWithoutLengthOrStiffness) {
  ContinuousBeam beam = beamOf({5, 0, 5});
  EXPECT_NE(unsolvableReason(beam).find("campata 2"), std::string::npos);
  // The length is repaired first, so that the stiffness is the only thing left to refuse.
  beam.length[2] = 5;
  beam.stiffness[3] = -1;
  EXPECT_NE(unsolvableReason(beam).find("rigidezza della campata 3"), std::string::npos);
  // NaN compares false with everything, so a plain "not positive" test written as <= 0 would let
  // it through.
  beam.stiffness[3] = std::nan("");
  EXPECT_NE(unsolvableReason(beam), "");
}

// The end slopes of a simply supported span under its moment diagram, by
// the unit-load integrals theta = (1/EJ L) * integral of M(x) times (L - x)
// or x, summed by Simpson's rule (exact for the cubic integrands). y points
// up, so a sagging moment bends the span concave upwards.
struct Slopes {
  double left, right;
};
// Uses only the span's end moments and load, none of the solver's equations, which makes it an
// independent check. With L = 1, ej = 1, q = 24 and no end moments it gives -1 and 1, the familiar
// qL^3/24.
Slopes endSlopes(double L, double ej, double q, double ms, double md) {
  // Simpson's rule needs an even number of steps.
  const int steps = 64;
  const double h = L / steps;
  double left = 0, right = 0;
  for (int s = 0; s <= steps; ++s) {
    const double x = s * h;
    const double w = (s == 0 || s == steps) ? 1 : (s % 2 ? 4 : 2);
    // The straight line between the end moments plus the load's parabola, which is zero at both
    // ends.
    const double m = ms + (md - ms) * x / L + q * x * (L - x) / 2;
    left += w * m * (L - x), right += w * m * x;
  }
  // Sagging makes the beam fall away from its left support and rise towards its right one, hence
  // the opposite signs.
  return {-left * h / 3 / (ej * L), right * h / 3 / (ej * L)};
}

TEST(SupportMoments, RandomBeamsTurnContinuouslyOverEverySupport) {
  std::mt19937 random(19);
  std::uniform_real_distribution<double> length(0.5, 40), stiffness(0.2, 5), load(-2000, 20000);
  const EndKind kinds[] = {EndKind::pinned, EndKind::fixed, EndKind::free};
  int checked = 0;
  // Refused beams are drawn again and not counted, so 400 solvable ones are really compared.
  while (checked < 400) {
    ContinuousBeam beam;
    beam.spanCount = std::uniform_int_distribution<int>(1, 19)(random);
    beam.left = kinds[random() % 3], beam.right = kinds[random() % 3];
    SpanLoads q{};
    for (int i = 1; i <= beam.spanCount; ++i)
      beam.length[i] = length(random), beam.stiffness[i] = stiffness(random), q[i] = load(random);
    if (!unsolvableReason(beam).empty()) continue;
    ++checked;
    const int n = beam.spanCount;
    const SupportTable m = supportMoments(beam, q);
    std::vector<Slopes> slopes(n + 1);
    double scale = 0;  // the size of a slope in this beam
    for (int i = 1; i <= n; ++i) {
      slopes[i] = endSlopes(beam.length[i], beam.stiffness[i], q[i], m[i - 1], m[i]);
      // Slopes grow with q L^3 / stiffness and differ by orders of magnitude between beams, so the
      // tolerance has to follow the largest of them.
      scale = std::max({scale, std::fabs(q[i]) * std::pow(beam.length[i], 3) / beam.stiffness[i]});
    }
    const double tolerance = 1e-11 * scale;
    // The midpoint rule is exact for a lever arm that grows linearly: 1000 kg/m over 2 m gives
    // -2000.
    auto cantileverRoot = [&](int i) {
      // The root moment of a cantilever by its own statics: the load times
      // its lever arm, summed over the span.
      double sum = 0;
      const int steps = 1000;
      for (int s = 0; s < steps; ++s) sum += q[i] * beam.length[i] / steps * (s + 0.5) * beam.length[i] / steps;
      return -sum;
    };
    for (int j = 0; j <= n; ++j) {
      // Roots are tested before ends because in a one-span cantilever the root is also the fixed
      // end. An overhang has no support at its tip, so endSlopes does not describe it and statics
      // is used instead.
      const bool leftRoot = beam.left == EndKind::free && j == 1;
      const bool rightRoot = beam.right == EndKind::free && j == n - 1;
      if (leftRoot) {
        EXPECT_NEAR(m[j], cantileverRoot(1), 1e-6 * std::fabs(m[j]) + 1e-6);
      } else if (rightRoot) {
        EXPECT_NEAR(m[j], cantileverRoot(n), 1e-6 * std::fabs(m[j]) + 1e-6);
      } else if (j == 0 || j == n) {
        const EndKind kind = j == 0 ? beam.left : beam.right;
        if (kind == EndKind::fixed) {
          EXPECT_NEAR(j == 0 ? slopes[1].left : slopes[n].right, 0, tolerance) << "fixed end " << j;
        } else {
          // Compared exactly: a pinned or free end must hold a true zero, not a small remainder of
          // the solution.
          EXPECT_EQ(m[j], 0) << "end " << j;
        }
      } else {
        // The beam is one piece over the support, so both spans must have the same tangent there.
        EXPECT_NEAR(slopes[j].right, slopes[j + 1].left, tolerance) << "support " << j << " of " << n;
      }
    }
  }
}

TEST(SupportReactions, TwoEqualSpansTakeThreeTenThreeEighthsOfTheSpanLoad) {
  const ContinuousBeam beam = beamOf({5, 5});
  const SpanLoads q = uniform(800);
  const SupportTable m = supportMoments(beam, q);
  SpanTable<double> ms{}, md{};
  // Both spans at a support receive the same moment. Here it is -2500 in the middle, which moves
  // 2500 / 5 = 500 from each outer support: 2000 - 500 = 1500 outside and 2 * 2500 = 5000 inside.
  for (int i = 1; i <= 2; ++i) ms[i] = m[i - 1], md[i] = m[i];
  const SupportTable r = supportReactions(2, beam.length, q, ms, md);
  EXPECT_NEAR(r[0], 3.0 / 8 * 800 * 5, 1e-9);
  EXPECT_NEAR(r[1], 10.0 / 8 * 800 * 5, 1e-9);
  EXPECT_NEAR(r[2], 3.0 / 8 * 800 * 5, 1e-9);
}

// The end moments are drawn independently, so neighbouring spans disagree at their support. A
// moment only shifts load from one end of its span to the other, and the sum must not notice.
TEST(SupportReactions, SumToTheTotalLoadWhateverTheEndMoments) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> length(0.5, 30), load(-3000, 15000), moment(-200000, 50000);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = std::uniform_int_distribution<int>(1, 19)(random);
    SpanTable<double> L{}, q{}, ms{}, md{};
    double total = 0;
    for (int i = 1; i <= n; ++i) {
      L[i] = length(random), q[i] = load(random), ms[i] = moment(random), md[i] = moment(random);
      total += q[i] * L[i];
    }
    const SupportTable r = supportReactions(n, L, q, ms, md);
    double sum = 0;
    for (int j = 0; j <= n; ++j) sum += r[j];
    // The fixed 1e6 keeps the tolerance useful when loads of both signs nearly cancel while the
    // moments still cause large reactions.
    EXPECT_NEAR(sum, total, 1e-9 * (std::fabs(total) + 1e6));
  }
}

TEST(SupportReactions, AFreeEndCarriesNothing) {
  const ContinuousBeam beam = beamOf({2, 6, 2}, EndKind::free, EndKind::free);
  const SpanLoads q = uniform(1000);
  const SupportTable m = supportMoments(beam, q);
  SpanTable<double> ms{}, md{};
  for (int i = 1; i <= 3; ++i) ms[i] = m[i - 1], md[i] = m[i];
  const SupportTable r = supportReactions(3, beam.length, q, ms, md);
  // The overhang's root moment is -1000 * 2^2 / 2 = -2000, and its end shear 1000 - 2000 / 2
  // leaves nothing at the tip.
  EXPECT_NEAR(r[0], 0, 1e-9);
  EXPECT_NEAR(r[3], 0, 1e-9);
  EXPECT_NEAR(r[1], 5000, 1e-9);  // symmetric: half of 10 m of load each
}

TEST(SpanStatics, FindsTheVertexOrTheLargerEnd) {
  // 5 m, 100 kg/m, -200 and -300 kgm: V0 = 230, vertex at 2.3 m, 64.5 kgm.
  const SpanStatics s = spanStatics(5, 100, -200, -300);
  EXPECT_NEAR(s.leftShear, 230, 1e-12);
  // V0 is qL/2 + (MD - MS)/L = 250 - 20, and the right shear is V0 - qL = 230 - 500.
  EXPECT_NEAR(s.rightShear, -270, 1e-12);
  EXPECT_NEAR(s.largestAt, 2.3, 1e-12);
  EXPECT_NEAR(s.largestMoment, -200 + 230 * 2.3 - 50 * 2.3 * 2.3, 1e-9);
  // A cantilever hogs everywhere: its largest moment is the free end's 0.
  const SpanStatics c = spanStatics(3, 100, 0, -450);
  // The left shear is 150 - 450 / 3 = 0, which puts the parabola's vertex on the free end itself.
  EXPECT_EQ(c.largestMoment, 0);
  EXPECT_EQ(c.largestAt, 0);
}

TEST(RoundedWhole, HalvesAwayFromZeroAndTextAgreesWithValue) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{2.5, "3"}, {-2.5, "-3"}, {-0.4, "0"}, {1234.49, "1234"}, {-1248127.5, "-1248128"}, {0, "0"}};
  for (const auto& c : cases) {
    const float rounded = roundedWhole(c.value);
    EXPECT_EQ(wholeText(rounded), c.text) << c.value;
    EXPECT_EQ(typedNumberValue(wholeText(rounded)), rounded) << c.value;
    // Negative zero equals zero in a comparison, so only the sign bit can show that -0.4 kept its
    // minus.
    EXPECT_FALSE(std::signbit(rounded) && rounded == 0) << c.value;
  }
  // Past 2^24 a single holds even numbers only: the text is the single's.
  const float big = roundedWhole(33554433.0);
  // 33554433 is 2^25 + 1, which a float cannot hold, so the text is compared with the rounded
  // float and not with the input.
  EXPECT_EQ(typedNumberValue(wholeText(big)), big);
}

}  // namespace
}  // namespace travex
