// Continuous beams for the solver's tests: spans of the lengths given, every
// span of the first one's stiffness.
#pragma once

#include <vector>

#include "solver/continuous_beam.h"

namespace travex::testing_beams {

inline ContinuousBeam beamOf(const std::vector<double>& lengths, EndKind left = EndKind::pinned,
                             EndKind right = EndKind::pinned) {
  ContinuousBeam beam;
  beam.spanCount = static_cast<int>(lengths.size());
  for (int i = 1; i <= beam.spanCount; ++i) beam.length[i] = lengths[i - 1], beam.stiffness[i] = 1;
  beam.left = left, beam.right = right;
  return beam;
}

}  // namespace travex::testing_beams
