#include "solver/beam_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "model/typed_number.h"

namespace travex {
namespace {

// A beam of the records with these spans, every condition loaded with q.
Beam recordedBeam(std::vector<float> lengths, int conditions, float q) {
  Beam beam;
  beam.spanCount = static_cast<float>(lengths.size());
  beam.conditionCount = static_cast<float>(conditions);
  for (std::size_t i = 1; i <= lengths.size(); ++i) {
    beam.spanLength[i] = lengths[i - 1];
    for (int k = 1; k <= conditions; ++k) beam.q[i][k] = q * static_cast<float>(k);
  }
  return beam;
}

void expectMomentsAsTyped(const Beam& beam, int n, int m) {
  for (int k = 1; k <= m; ++k)
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(typedNumberValue(beam.msText[i][k]), beam.ms[i][k]) << beam.msText[i][k];
      EXPECT_EQ(typedNumberValue(beam.mdText[i][k]), beam.md[i][k]) << beam.mdText[i][k];
      EXPECT_EQ(std::round(beam.ms[i][k]), beam.ms[i][k]);
      if (i < n) {
        EXPECT_EQ(beam.md[i][k], beam.ms[i + 1][k]);
        EXPECT_EQ(beam.mdText[i][k], beam.msText[i + 1][k]);
      }
    }
}

TEST(ComputeMoments, EveryConditionFromItsOwnLoadInWholeKgm) {
  // Three spans of 6 m: -0.1 q L^2 at both interior supports, 1000 kg/m
  // times the condition's number.
  Beam beam = recordedBeam({6, 6, 6}, 3, 1000);
  SolverInput input;
  ASSERT_EQ(computeMoments(beam, input), "");
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(beam.ms[1][k], 0);
    EXPECT_EQ(beam.msText[1][k], "0");
    EXPECT_EQ(beam.md[1][k], -3600.0f * static_cast<float>(k));
    EXPECT_EQ(beam.md[2][k], -3600.0f * static_cast<float>(k));
  }
  EXPECT_EQ(beam.mdText[1][2], "-7200");
  expectMomentsAsTyped(beam, 3, 3);
}

TEST(ComputeMoments, RoundsHalvesAwayFromZero) {
  // Two spans of 1 m at 4 kg/m: -0.5 kgm exactly, typed as -1.
  Beam beam = recordedBeam({1, 1}, 1, 4);
  SolverInput input;
  ASSERT_EQ(computeMoments(beam, input), "");
  EXPECT_EQ(beam.md[1][1], -1);
  EXPECT_EQ(beam.mdText[1][1], "-1");
}

TEST(ComputeMoments, RefusesAndLeavesTheBeamAsItWas) {
  Beam beam = recordedBeam({5}, 1, 1000);
  beam.ms[1][1] = -77, beam.msText[1][1] = "-77";
  const Beam before = beam;
  SolverInput input;
  input.leftEnd = beamEnd::cantilever;  // one span free at one end, pinned at the other
  EXPECT_NE(computeMoments(beam, input).find("labile"), std::string::npos);
  EXPECT_EQ(beam.msText[1][1], before.msText[1][1]);
  input.leftEnd = "X";
  EXPECT_NE(computeMoments(beam, input), "");
  input.leftEnd = "i";
  input.stiffness[1] = 0;
  EXPECT_NE(computeMoments(beam, input).find("rigidezza"), std::string::npos);
  EXPECT_EQ(beam.ms[1][1], -77);
}

TEST(ArrangeConditions, ReplaceTheConditionsAndRecordTheLoadedSpans) {
  Beam beam = recordedBeam({6, 6, 6}, 12, 500);
  SolverInput input;
  for (int i = 1; i <= 3; ++i) input.permanent[i] = 1000, input.variable[i] = 2000.5f;
  ASSERT_EQ(arrangeConditions(beam, input), "");
  ASSERT_EQ(beam.conditionCount, 5);
  EXPECT_EQ(beam.conditionCountText, "5");
  EXPECT_EQ(input.arrangedConditions, 5);
  EXPECT_EQ(beam.q[1][1], static_cast<float>(1.3 * 1000 + 1.5 * 2000.5));
  EXPECT_EQ(beam.qText[1][1], "4300.75");
  EXPECT_EQ(beam.qText[3][2], "1300");
  for (int k = 1; k <= 5; ++k)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(typedNumberValue(beam.qText[i][k]), beam.q[i][k]);
  expectMomentsAsTyped(beam, 3, 5);
  EXPECT_EQ(loadedSpansText(beam, input, 1), "1, 2, 3");
  EXPECT_EQ(loadedSpansText(beam, input, 2), "1, 2");
  EXPECT_EQ(loadedSpansText(beam, input, 5), "2");
  // A changed load or count: no longer the arrangement's.
  beam.q[2][4] = 1;
  EXPECT_EQ(loadedSpansText(beam, input, 4), "");
  beam.conditionCount = 4;
  EXPECT_EQ(loadedSpansText(beam, input, 1), "");
}

// The data file keeps seven digits of a number: each arranged load is one
// those seven digits give back, so that the beam read back from its file is
// the beam whose moments were computed. 1.3 * 1734.615 = 2254.9995 (the
// nearest single needs eight digits) is recorded as 2255; 1.3 * 2307.69 =
// 2999.997; 1.3 * 1538.46 = 1999.998.
TEST(ArrangeConditions, EachLoadIsOneTheDataFileRecordsAsItself) {
  Beam beam = recordedBeam({6, 5, 4}, 1, 500);
  SolverInput input;
  const char* const permanent[] = {"1734.615", "2307.69", "1538.46"};
  const char* const recorded[] = {"2255", "2999.997", "1999.998"};
  for (int i = 1; i <= 3; ++i) input.permanent[i] = typedNumberValue(permanent[i - 1]), input.variable[i] = 0;
  ASSERT_EQ(arrangeConditions(beam, input), "");
  ASSERT_EQ(beam.conditionCount, 1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(beam.q[i][1], typedNumberValue(recorded[i - 1])) << i;
    EXPECT_EQ(beam.qText[i][1], recorded[i - 1]);
    EXPECT_EQ(dataFileNumberText(beam.q[i][1]), std::string(" ") + recorded[i - 1]);
  }
  expectMomentsAsTyped(beam, 3, 1);
}

TEST(ArrangeConditions, RefusesNegativeFactorsAndLeavesEverything) {
  Beam beam = recordedBeam({6, 6}, 2, 500);
  SolverInput input;
  input.variableFactor = -1;
  EXPECT_NE(arrangeConditions(beam, input), "");
  EXPECT_EQ(beam.conditionCount, 2);
  EXPECT_EQ(input.arrangedConditions, 0);
}

TEST(ConditionReactions, SumToTheConditionsLoad) {
  Beam beam = recordedBeam({4, 7.5f, 3}, 2, 1200);
  SolverInput input;
  input.rightEnd = beamEnd::cantilever;
  ASSERT_EQ(computeMoments(beam, input), "");
  for (int k = 1; k <= 2; ++k) {
    const SupportTable r = conditionReactions(beam, k);
    double sum = 0, total = 0;
    for (int j = 0; j <= 3; ++j) sum += r[j];
    for (int i = 1; i <= 3; ++i) total += double(beam.q[i][k]) * beam.spanLength[i];
    EXPECT_NEAR(sum, total, 1e-6 * total);
    EXPECT_NEAR(r[3], 0, 1e-9);  // the free end
  }
}

}  // namespace
}  // namespace travex
