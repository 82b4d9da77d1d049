// The values written on the drawing, checked against an independent
// computation: each moment and shear from the statics of a simply supported
// span with end moments, in double, its extremes found by dense sampling and
// its zeros by bisection of the envelope, never by the code's own formulas.

#include "output/beam_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/support/drawing_test_support.h"
#include "output/italian_number.h"

namespace travex {
namespace {

double moment(double length, double q, double ms, double md, double x) {
  return ms * (1 - x / length) + md * x / length + q * x * (length - x) / 2;
}

struct Expected {
  double sag = 0, sagAt = 0;
  int sagCondition = 0;
  double hogLeft = 0, hogRight = 0;
  int hogLeftCondition = 0, hogRightCondition = 0;
  double shearLeft = 0, shearRight = 0;
  int shearLeftCondition = 0, shearRightCondition = 0;
  std::vector<double> upperZeros, lowerZeros;
};

double envelope(const Beam& b, int i, double x, bool upper) {
  const int m = static_cast<int>(b.conditionCount);
  double best = upper ? -1e300 : 1e300;
  for (int j = 1; j <= m; ++j) {
    const double v = moment(b.spanLength[i], b.q[i][j], b.ms[i][j], b.md[i][j], x);
    best = upper ? std::fmax(best, v) : std::fmin(best, v);
  }
  return best;
}

// Zeros of the envelope by a fine scan for sign changes, each refined by
// bisection; the ends of the span are the supports, not zero points.
std::vector<double> zerosBySearch(const Beam& b, int i, bool upper) {
  const double length = b.spanLength[i];
  std::vector<double> zeros;
  constexpr int cells = 20000;
  double a = length * 1e-4, fa = envelope(b, i, a, upper);
  for (int k = 2; k < cells; ++k) {
    const double c = length * k / cells, fc = envelope(b, i, c, upper);
    if ((fa < 0) != (fc < 0)) {
      double lo = a, hi = c;
      for (int it = 0; it < 80; ++it) {
        const double mid = (lo + hi) / 2;
        ((envelope(b, i, mid, upper) < 0) == (fa < 0) ? lo : hi) = mid;
      }
      zeros.push_back((lo + hi) / 2);
    }
    a = c, fa = fc;
  }
  return zeros;
}

Expected expectedOf(const Beam& b, int i) {
  Expected e;
  const int m = static_cast<int>(b.conditionCount);
  const double length = b.spanLength[i];
  constexpr int samples = 200000;
  for (int j = 1; j <= m; ++j) {
    const double q = b.q[i][j], ms = b.ms[i][j], md = b.md[i][j];
    for (int k = 0; k <= samples; ++k) {
      const double x = length * k / samples, v = moment(length, q, ms, md, x);
      if (v > 0 && v > e.sag + 1e-9 * std::fabs(v)) e.sag = v, e.sagAt = x, e.sagCondition = j;
    }
    // Where dM/dx = 0: the exact top, once sampling found this condition's.
    if (e.sagCondition == j && q > 0) {
      const double top = length / 2 + (md - ms) / (q * length);
      if (top > 0 && top < length) e.sag = moment(length, q, ms, md, top), e.sagAt = top;
    }
    if (ms < 0 && (e.hogLeftCondition == 0 || ms < e.hogLeft)) e.hogLeft = ms, e.hogLeftCondition = j;
    if (md < 0 && (e.hogRightCondition == 0 || md < e.hogRight)) e.hogRight = md, e.hogRightCondition = j;
    const double v0 = (md - ms) / length + q * length / 2, vL = v0 - q * length;
    if (e.shearLeftCondition == 0 || std::fabs(v0) > std::fabs(e.shearLeft)) e.shearLeft = v0, e.shearLeftCondition = j;
    if (e.shearRightCondition == 0 || std::fabs(vL) > std::fabs(e.shearRight))
      e.shearRight = vL, e.shearRightCondition = j;
  }
  e.upperZeros = zerosBySearch(b, i, true);
  e.lowerZeros = zerosBySearch(b, i, false);
  return e;
}

void expectNear(double got, double want, double relative, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), relative * std::fmax(1.0, std::fabs(want))) << what << ": " << got << " vs " << want;
}

// Every value of every span agrees with the independent computation: the
// extremes to single precision, their abscissae and the zeros to a
// millimetre of beam, the conditions exactly; and the labels' texts agree,
// as written, with the independent values.
void expectValuesAgree(const Beam& b, const DrawingOptions& o) {
  const std::vector<SpanValues> got = beamValues(planDrawing(b, o));
  ASSERT_EQ(got.size(), static_cast<std::size_t>(b.spanCount) + 1);
  for (int i = 1; i <= static_cast<int>(b.spanCount); ++i) {
    const Expected e = expectedOf(b, i);
    const SpanValues& s = got[static_cast<std::size_t>(i)];
    const std::string span = "span " + std::to_string(i);
    ASSERT_EQ(s.sag.condition, e.sagCondition) << span;
    if (e.sagCondition != 0) {
      expectNear(s.sag.value, e.sag, 2e-5, span + " sag");
      EXPECT_NEAR(s.sagAt, e.sagAt, 1e-3) << span;
      EXPECT_EQ(italianNumber(s.sag.value, 0), italianNumber(e.sag, 0)) << span;
    }
    EXPECT_EQ(s.hogLeft.condition, e.hogLeftCondition) << span;
    EXPECT_EQ(s.hogRight.condition, e.hogRightCondition) << span;
    if (e.hogLeftCondition) {
      EXPECT_EQ(s.hogLeft.value, e.hogLeft) << span;
    }
    if (e.hogRightCondition) {
      EXPECT_EQ(s.hogRight.value, e.hogRight) << span;
    }
    EXPECT_EQ(s.shearLeft.condition, e.shearLeftCondition) << span;
    EXPECT_EQ(s.shearRight.condition, e.shearRightCondition) << span;
    expectNear(s.shearLeft.value, e.shearLeft, 2e-6, span + " left shear");
    expectNear(s.shearRight.value, e.shearRight, 2e-6, span + " right shear");
    for (const auto& [gotZeros, wantZeros, name] :
         {std::tuple{s.upperZeros, e.upperZeros, "upper"}, std::tuple{s.lowerZeros, e.lowerZeros, "lower"}}) {
      ASSERT_EQ(gotZeros.size(), wantZeros.size()) << span << " " << name;
      for (std::size_t k = 0; k < gotZeros.size(); ++k) EXPECT_NEAR(gotZeros[k], wantZeros[k], 1e-3) << span << name;
    }
  }
}

TEST(BeamValues, WorkedExampleAsComputedByHand) {
  Beam b;
  DrawingOptions o;
  testing::setWorkedExample(b, o);
  const SpanValues s = beamValues(planDrawing(b, o))[1];
  // M(x) = -200 + 230 x - 50 x^2: the vertex at 2.3 m, 64.5 kgm; zeros
  // where 50 x^2 - 230 x + 200 = 0; V0 = 230, VL = -270.
  EXPECT_EQ(s.sag.condition, 1);
  EXPECT_NEAR(s.sag.value, 64.5, 1e-4);
  EXPECT_NEAR(s.sagAt, 2.3, 1e-6);
  EXPECT_EQ(s.hogLeft.value, -200);
  EXPECT_EQ(s.hogRight.value, -300);
  EXPECT_NEAR(s.shearLeft.value, 230, 1e-4);
  EXPECT_NEAR(s.shearRight.value, -270, 1e-4);
  const double root = std::sqrt(230.0 * 230 - 4 * 50 * 200);
  ASSERT_EQ(s.upperZeros.size(), 2u);
  EXPECT_NEAR(s.upperZeros[0], (230 - root) / 100, 1e-5);
  EXPECT_NEAR(s.upperZeros[1], (230 + root) / 100, 1e-5);
  EXPECT_EQ(s.lowerZeros, s.upperZeros);
  expectValuesAgree(b, o);
}

// Beams an engineer meets: a continuous beam under patterned loads, spans
// with no sagging condition, a cantilever-like end, a span where the vertex
// falls outside, negative loads.
struct BeamCase {
  const char* name;
  std::vector<float> lengths;
  // per condition, per span: Q, MS, MD
  std::vector<std::vector<std::array<float, 3>>> loads;
};

const BeamCase beamCases[] = {
    {"three spans, patterned loads",
     {5, 6, 4},
     {{{{2000, 0, -7000}}, {{2000, -7000, -6000}}, {{2000, -6000, 0}}},
      {{{2000, 0, -5500}}, {{800, -5500, -4500}}, {{2000, -4500, 0}}},
      {{{800, 0, -4000}}, {{2000, -4000, -3500}}, {{800, -3500, 0}}}}},
    {"no condition sags", {4}, {{{{0, -1000, -2000}}}, {{{100, -3000, -500}}}}},
    {"vertex outside the span", {3}, {{{{100, 0, 2000}}}, {{{50, 1500, 0}}}}},
    {"uplift", {6, 2.5f}, {{{{-300, 200, -100}}, {{-500, -100, 0}}}, {{{400, 0, 0}}, {{0, 0, -900}}}}},
};

TEST(BeamValues, AgreeWithAnIndependentComputationOnEngineersBeams) {
  for (const BeamCase& c : beamCases) {
    SCOPED_TRACE(c.name);
    Beam b;
    DrawingOptions o;
    testing::setWorkedExample(b, o);
    b.spanCount = static_cast<float>(c.lengths.size());
    b.conditionCount = static_cast<float>(c.loads.size());
    for (std::size_t i = 0; i < c.lengths.size(); ++i) b.spanLength[i + 1] = c.lengths[i];
    for (std::size_t j = 0; j < c.loads.size(); ++j)
      for (std::size_t i = 0; i < c.lengths.size(); ++i) {
        b.q[i + 1][j + 1] = c.loads[j][i][0];
        b.ms[i + 1][j + 1] = c.loads[j][i][1];
        b.md[i + 1][j + 1] = c.loads[j][i][2];
      }
    expectValuesAgree(b, o);
  }
}

TEST(BeamValues, AgreeWithAnIndependentComputationOnRandomBeams) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return static_cast<float>(lo + static_cast<int>(rng() % (hi - lo + 1))); };
    Beam b;
    DrawingOptions o;
    testing::setWorkedExample(b, o);
    b.spanCount = pick(1, 5);
    b.conditionCount = pick(1, 6);
    for (int i = 1; i <= b.spanCount; ++i) {
      b.spanLength[i] = pick(10, 120) / 10;
      for (int j = 1; j <= b.conditionCount; ++j) {
        b.q[i][j] = pick(-500, 4000);
        b.ms[i][j] = pick(-9000, 1000);
        b.md[i][j] = pick(-9000, 1000);
      }
    }
    expectValuesAgree(b, o);
  }
}

TEST(BeamValues, TiesGoToTheLowestCondition) {
  Beam b;
  DrawingOptions o;
  testing::setWorkedExample(b, o);
  b.conditionCount = 3;
  // Conditions 2 and 3 alike and beyond condition 1; condition 3's shears
  // mirror condition 2's, equal in magnitude.
  for (int j = 2; j <= 3; ++j) b.q[1][j] = 200, b.ms[1][j] = -400, b.md[1][j] = -400;
  const SpanValues s = beamValues(planDrawing(b, o))[1];
  EXPECT_EQ(s.sag.condition, 2);
  EXPECT_EQ(s.hogLeft.condition, 2);
  EXPECT_EQ(s.hogRight.condition, 2);
  EXPECT_EQ(s.shearLeft.condition, 2);
  EXPECT_EQ(s.shearRight.condition, 2);
  b.ms[1][3] = 400, b.md[1][3] = 400, b.q[1][3] = -200;  // the same shears, the other sign
  const SpanValues t = beamValues(planDrawing(b, o))[1];
  EXPECT_EQ(t.shearLeft.condition, 2);
  EXPECT_EQ(t.shearLeft.value, 500);
}

TEST(BeamValues, VertexOnlyStrictlyInsideTheSpan) {
  Beam b;
  DrawingOptions o;
  testing::setWorkedExample(b, o);
  EXPECT_FLOAT_EQ(momentVertex(b, 1, 1), 2.3f);
  b.md[1][1] = 2000;  // dM/dx = 440 + 250 - 100 x: zero at 6.9 m, beyond the span
  EXPECT_EQ(momentVertex(b, 1, 1), -1);
  b.q[1][1] = 0;
  EXPECT_EQ(momentVertex(b, 1, 1), -1);
}

TEST(ItalianNumber, DecimalCommaNoSeparatorsHalvesAwayFromZero) {
  const struct {
    double v;
    int decimals;
    const char* text;
  } cases[] = {
      {1250, 0, "1250"},     {1234567, 0, "1234567"}, {3802.5, 0, "3803"},  {-3802.5, 0, "-3803"},
      {-0.4, 0, "0"},        {0, 0, "0"},             {2.345, 2, "2,35"},   {1.164, 2, "1,16"},
      {0.004, 2, "0,00"},    {-0.004, 2, "0,00"},     {-12.5, 2, "-12,50"}, {0.5, 2, "0,50"},
      {1e20, 0, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(italianNumber(c.v, c.decimals), c.text) << c.v;
  EXPECT_EQ(italianScale(100), "100");
  EXPECT_EQ(italianScale(2.5f), "2,5");
  EXPECT_EQ(italianScale(0.125f), "0,125");
}

}  // namespace
}  // namespace travex
