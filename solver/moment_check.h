// The check of typed moments: where a condition's end moments disagree at a
// support, and where they do not satisfy the support's equation for the
// ends and stiffnesses given (three moments at an interior support, zero
// rotation at a fixed end, zero moment at a pinned or free end, the
// cantilever's own statics at its root). A report, never a refusal: typed
// moments may come from a frame or a redistribution on purpose.
#pragma once

#include <string>
#include <vector>

#include "solver/continuous_beam.h"

namespace travex {

struct MomentFinding {
  enum class Kind {
    unequal,  // MD of span `support` and MS of span `support` + 1 differ
    equation  // the typed moment does not satisfy the support's equation
  };
  Kind kind = Kind::unequal;
  int condition = 0;
  int support = 0;     // 0..n
  double typed = 0;    // unequal: MD of the left span; equation: the typed moment
  double other = 0;    // unequal: MS of the right span; equation: the moment that satisfies it
  // equation at an interior support whose two moments differ: `typed` is
  // their mean weighted by the two spans' flexibilities.
  bool averaged = false;
};

// The findings of one condition's end moments ms[i], md[i] under loads q[i],
// each past 1 % of the condition's largest moment and past 1 kgm, by support
// from the left (the unequal finding first). The beam must be solvable.
std::vector<MomentFinding> checkMoments(const ContinuousBeam& beam, int condition, const SpanLoads& q,
                                        const SpanTable<double>& ms, const SpanTable<double>& md);

// One finding as an Italian line: "cc 3, appoggio 2: MD della campata 2 =
// -12000 kgm, MS della campata 3 = -11000 kgm", "cc 3, appoggio 2: momento
// battuto -12000 kgm, per l'equazione dei tre momenti -12500 kgm".
std::string findingText(const ContinuousBeam& beam, const MomentFinding& finding);

}  // namespace travex
