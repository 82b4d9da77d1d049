#include "solver/moment_check.h"

#include <gtest/gtest.h>

#include "solver/beam_solver.h"

namespace travex {
namespace {

// Four spans of 5, 6, 6 and 5 m, pinned and fixed, one condition of
// 2000 kg/m with the moments computed.
struct CheckedBeam {
  Beam beam;
  SolverInput input;
  CheckedBeam() {
    beam.spanCount = 4;
    beam.conditionCount = 1;
    const float lengths[] = {5, 6, 6, 5};
    for (int i = 1; i <= 4; ++i) beam.spanLength[i] = lengths[i - 1], beam.q[i][1] = 2000;
    input.rightEnd = beamEnd::fixed;
    EXPECT_EQ(computeMoments(beam, input), "");
  }
  std::vector<MomentFinding> check() {
    std::string refusal;
    std::vector<MomentFinding> findings = checkCondition(beam, input, 1, refusal);
    EXPECT_EQ(refusal, "");
    return findings;
  }
};

TEST(CheckMoments, ComputedMomentsPass) {
  CheckedBeam checked;
  EXPECT_TRUE(checked.check().empty());
}

TEST(CheckMoments, FindsUnequalMomentsAtASupport) {
  CheckedBeam checked;
  const float true2 = checked.beam.ms[3][1];
  checked.beam.ms[3][1] = true2 * 1.1f;  // a typing error in MS of span 3
  const std::vector<MomentFinding> findings = checked.check();
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings[0].kind, MomentFinding::Kind::unequal);
  EXPECT_EQ(findings[0].support, 2);
  EXPECT_EQ(findings[0].typed, true2);
  std::string refusal;
  const ContinuousBeam solved = continuousBeamOf(checked.beam, checked.input, refusal);
  const std::string text = findingText(solved, findings[0]);
  EXPECT_NE(text.find("cc 1, appoggio 3: MD della campata 2"), std::string::npos) << text;
}

TEST(CheckMoments, FindsAMomentTheThreeMomentEquationRefusesAndTheOneItWants) {
  CheckedBeam checked;
  const float truth = checked.beam.md[2][1];
  checked.beam.md[2][1] = checked.beam.ms[3][1] = truth * 0.9f;  // redistributed, or mistyped
  const std::vector<MomentFinding> findings = checked.check();
  bool found = false;
  for (const MomentFinding& f : findings)
    if (f.kind == MomentFinding::Kind::equation && f.support == 2) {
      found = true;
      // With its neighbours as computed, the equation wants the true moment.
      EXPECT_NEAR(f.other, truth, 1.0);
      EXPECT_NEAR(f.typed, truth * 0.9f, 1e-3);
    }
  EXPECT_TRUE(found);
}

TEST(CheckMoments, PassesWhatStaysWithinOnePercentOrOneKgm) {
  CheckedBeam checked;
  checked.beam.ms[3][1] += 0.005f * checked.beam.ms[3][1];  // half a percent of a moment below the largest
  EXPECT_TRUE(checked.check().empty());
}

TEST(CheckMoments, FindsMomentsAtPinnedAndFixedEnds) {
  CheckedBeam checked;
  checked.beam.ms[1][1] = -3000;    // a moment at the pinned left end
  checked.beam.md[4][1] *= 0.5f;    // half the fixed end's moment
  const std::vector<MomentFinding> findings = checked.check();
  ASSERT_GE(findings.size(), 2u);
  EXPECT_EQ(findings.front().support, 0);
  EXPECT_EQ(findings.front().other, 0);
  EXPECT_EQ(findings.back().support, 4);
  std::string refusal;
  const ContinuousBeam solved = continuousBeamOf(checked.beam, checked.input, refusal);
  EXPECT_NE(findingText(solved, findings.back()).find("incastro destro"), std::string::npos);
}

}  // namespace
}  // namespace travex
