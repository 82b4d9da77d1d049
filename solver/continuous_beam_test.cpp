#include "solver/continuous_beam.h"

#include <gtest/gtest.h>

namespace travex {
namespace {

TEST(SupportMoments, TwoEqualSpansHaveMinusQLSquaredOverEightInTheMiddle) {
  ContinuousBeam beam;
  beam.spanCount = 2;
  beam.length[1] = beam.length[2] = 5;
  beam.stiffness[1] = beam.stiffness[2] = 1;
  SpanLoads q{};
  q[1] = q[2] = 1000;
  const SupportTable m = supportMoments(beam, q);
  EXPECT_NEAR(m[1], -1000.0 * 25 / 8, 1e-9);
}

}  // namespace
}  // namespace travex
