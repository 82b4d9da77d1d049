#include "solver/load_arrangements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/support/continuous_beams.h"

namespace travex {
namespace {

using testing_beams::beamOf;

ArrangementLoads loadsOf(int n, double g, double p) {
  ArrangementLoads loads;
  for (int i = 1; i <= n; ++i) loads.permanent[i] = g, loads.variable[i] = p;
  return loads;
}

// The largest moment over a span from the moment curve's own form
// M(t) = MS (1 - t) + MD t + q L^2 t (1 - t) / 2, t = x / L: its ends and,
// where it curves down, its top at dM/dt = 0.
double largestMoment(double L, double q, double ms, double md) {
  double largest = std::max(ms, md);
  if (q > 0) {
    const double t = 0.5 + (md - ms) / (q * L * L);
    if (t > 0 && t < 1) largest = std::max(largest, ms * (1 - t) + md * t + q * L * L * t * (1 - t) / 2);
  }
  return largest;
}

struct Worst {
  std::vector<double> supportMoment;  // most negative, per support
  std::vector<double> spanMoment;     // largest, per span
};

// The worst of all 2^n arrangements, each solved as it stands.
Worst bruteForce(const ContinuousBeam& beam, const ArrangementLoads& loads) {
  const int n = beam.spanCount;
  Worst worst{std::vector<double>(n + 1, INFINITY), std::vector<double>(n + 1, -INFINITY)};
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    SpanLoads q{};
    for (int s = 1; s <= n; ++s)
      q[s] = loads.permanentFactor * loads.permanent[s] + (mask >> (s - 1) & 1 ? loads.variableFactor * loads.variable[s] : 0);
    const SupportTable m = supportMoments(beam, q);
    for (int j = 0; j <= n; ++j) worst.supportMoment[j] = std::min(worst.supportMoment[j], m[j]);
    for (int i = 1; i <= n; ++i)
      worst.spanMoment[i] = std::max(worst.spanMoment[i], largestMoment(beam.length[i], q[i], m[i - 1], m[i]));
  }
  return worst;
}

// The worst the arrangements found reach.
Worst reached(const ContinuousBeam& beam, const std::vector<LoadArrangement>& arrangements) {
  const int n = beam.spanCount;
  Worst worst{std::vector<double>(n + 1, INFINITY), std::vector<double>(n + 1, -INFINITY)};
  for (const LoadArrangement& a : arrangements) {
    const SupportTable m = supportMoments(beam, a.q);
    for (int j = 0; j <= n; ++j) worst.supportMoment[j] = std::min(worst.supportMoment[j], m[j]);
    for (int i = 1; i <= n; ++i)
      worst.spanMoment[i] = std::max(worst.spanMoment[i], largestMoment(beam.length[i], a.q[i], m[i - 1], m[i]));
  }
  return worst;
}

void expectAsSevereAsBruteForce(const ContinuousBeam& beam, const ArrangementLoads& loads, const std::string& what) {
  const std::vector<LoadArrangement> found = worstArrangements(beam, loads);
  const Worst all = bruteForce(beam, loads), got = reached(beam, found);
  double scale = 1;
  for (double m : all.supportMoment) scale = std::max(scale, std::fabs(m));
  const double tolerance = 1e-9 * scale;
  for (int j = 0; j <= beam.spanCount; ++j)
    EXPECT_LE(got.supportMoment[j], all.supportMoment[j] + tolerance) << what << ", support " << j;
  for (int i = 1; i <= beam.spanCount; ++i)
    EXPECT_GE(got.spanMoment[i], all.spanMoment[i] - tolerance) << what << ", span " << i;
  EXPECT_LE(found.size(), static_cast<std::size_t>(2 * beam.spanCount + 2)) << what;
}

TEST(WorstArrangements, NoneOfAll2PowerNArrangementsIsWorseOnRandomBeams) {
  std::mt19937 random(2018);
  std::uniform_real_distribution<double> length(1, 35), stiffness(0.3, 4), permanent(200, 8000), variable(0, 12000);
  const EndKind kinds[] = {EndKind::pinned, EndKind::fixed, EndKind::free};
  int checked = 0;
  while (checked < 150) {
    ContinuousBeam beam;
    beam.spanCount = std::uniform_int_distribution<int>(1, 10)(random);
    beam.left = kinds[random() % 3], beam.right = kinds[random() % 3];
    ArrangementLoads loads;
    loads.permanentFactor = std::uniform_real_distribution<double>(1, 1.35)(random);
    loads.variableFactor = std::uniform_real_distribution<double>(0, 1.5)(random);
    for (int i = 1; i <= beam.spanCount; ++i) {
      beam.length[i] = length(random), beam.stiffness[i] = stiffness(random);
      loads.permanent[i] = permanent(random), loads.variable[i] = variable(random);
    }
    if (!unsolvableReason(beam).empty()) continue;
    ++checked;
    expectAsSevereAsBruteForce(beam, loads, "beam " + std::to_string(checked));
  }
}

TEST(WorstArrangements, FindTheDeckSupportMomentAHandPickedSetMissed) {
  // A bridge deck of five spans, 20-30-30-30-20 m, a light permanent load
  // and a heavy variable one: every support and span against all 32.
  const ContinuousBeam deck = beamOf({20, 30, 30, 30, 20});
  expectAsSevereAsBruteForce(deck, loadsOf(5, 2000, 10000), "deck");
  // Also with a fixed end, overhangs and a span of another stiffness.
  ContinuousBeam other = beamOf({4, 20, 30, 30, 5}, EndKind::free, EndKind::free);
  other.stiffness[3] = 2.5;
  expectAsSevereAsBruteForce(other, loadsOf(5, 1500, 6000), "overhangs");
  expectAsSevereAsBruteForce(beamOf({12, 3, 12, 3, 12, 3}, EndKind::fixed), loadsOf(6, 500, 9000), "short spans");
}

TEST(WorstArrangements, ComeInTheirOrderWithoutDuplicates) {
  // Three equal spans: all loaded; support 1 loads spans 1 and 2, support 2
  // spans 2 and 3; span 1 sags most with spans 1 and 3 loaded, span 2 with
  // span 2 alone, span 3 as span 1 (a duplicate, dropped).
  const std::vector<LoadArrangement> found = worstArrangements(beamOf({6, 6, 6}), loadsOf(3, 1000, 2000));
  const std::vector<std::vector<bool>> expected = {
      {true, true, true}, {true, true, false}, {false, true, true}, {true, false, true}, {false, true, false}};
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    for (int s = 1; s <= 3; ++s) {
      EXPECT_EQ(found[k].loaded[s], expected[k][s - 1]) << "arrangement " << k + 1 << ", span " << s;
      EXPECT_DOUBLE_EQ(found[k].q[s], 1.3 * 1000 + (expected[k][s - 1] ? 1.5 * 2000 : 0));
    }
  }
}

TEST(WorstArrangements, OneSpanGetsOneConditionAndNoVariableLoadOneToo) {
  EXPECT_EQ(worstArrangements(beamOf({5}), loadsOf(1, 1000, 500)).size(), 1u);
  EXPECT_EQ(worstArrangements(beamOf({5}, EndKind::fixed, EndKind::fixed), loadsOf(1, 1000, 500)).size(), 1u);
  const std::vector<LoadArrangement> none = worstArrangements(beamOf({5, 6, 7, 8}), loadsOf(4, 1000, 0));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0].loaded[1]);
}

TEST(WorstArrangements, NineteenSpansStayWithinFortyConditions) {
  std::vector<double> lengths;
  for (int i = 0; i < 19; ++i) lengths.push_back(5 + (i * 7) % 11);
  const ContinuousBeam beam = beamOf(lengths, EndKind::fixed, EndKind::fixed);
  const std::vector<LoadArrangement> found = worstArrangements(beam, loadsOf(19, 1000, 3000));
  EXPECT_LE(found.size(), 40u);
  EXPECT_GT(found.size(), 19u);
}

}  // namespace
}  // namespace travex
