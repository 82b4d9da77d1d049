// The worst arrangements of the variable load ("schemi di carico"): from a
// permanent load G and a variable load P per span and the two partial
// factors, the load conditions that give every support its most negative
// moment and every span its largest sagging moment, each the worst of all
// 2^n arrangements, found from the influence of the loads on the support
// moments.
#pragma once

#include <vector>

#include "solver/continuous_beam.h"

namespace travex {

struct ArrangementLoads {
  SpanLoads permanent{};  // G, kg/m
  SpanLoads variable{};   // P, kg/m
  double permanentFactor = 1.3;  // gammaG, on every span
  double variableFactor = 1.5;   // gammaQ, on the loaded spans (0 elsewhere)
};

struct LoadArrangement {
  SpanTable<bool> loaded{};  // the spans that carry P
  SpanLoads q{};             // gammaG G + gammaQ P where loaded, gammaG G elsewhere
};

// In this order, duplicates dropped: all spans loaded; for each support that
// carries a moment, from the left, the arrangement of its most negative
// moment; for each span that is no cantilever, from the left, the
// arrangement of its largest sagging moment. At most 2n + 2 arrangements.
// The beam must be solvable.
std::vector<LoadArrangement> worstArrangements(const ContinuousBeam& beam, const ArrangementLoads& loads);

}  // namespace travex
