// The solver on the records of the run: what the F2 window of the
// load-condition table and batch drawing ask of it. Each operation leaves
// the beam untouched when it refuses, and says why in Italian.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "solver/continuous_beam.h"
#include "solver/load_arrangements.h"
#include "solver/moment_check.h"

namespace travex {

// The beam of the records: its spans and the ends and stiffnesses given.
// `refusal` gets why it cannot be computed ("" when it can: a wrong end
// letter, a stiffness not above zero, a mechanism, ...).
ContinuousBeam continuousBeamOf(const Beam& beam, const SolverInput& input, std::string& refusal);

// The moments MS and MD of every condition from its own Q, whole kgm, value
// and text agreeing, MD of a span the MS of the next. Returns "" or why it
// refused (nothing changed then).
std::string computeMoments(Beam& beam, SolverInput& input);

// The load arrangements of G and P with the two factors replace the beam's
// conditions: their count, Q (value and text), MS and MD; the spans each
// loads are recorded in `input`. Returns "" or why it refused.
std::string arrangeConditions(Beam& beam, SolverInput& input);

// The check of condition k's typed moments (1 <= k <= conditionCount);
// `refusal` as for continuousBeamOf, when there is nothing to check.
std::vector<MomentFinding> checkCondition(const Beam& beam, const SolverInput& input, int condition,
                                          std::string& refusal);

// The reactions of condition k at every support 0..n from its Q, MS and MD
// as they stand (typed or computed).
SupportTable conditionReactions(const Beam& beam, int condition);

// The spans condition k loads, as the title block lists them ("1, 3, 5",
// "nessuna"), or "" when the beam's conditions are not those the last
// arrangement of this run made (their count or a Q changed since).
std::string loadedSpansText(const Beam& beam, const SolverInput& input, int condition);
// The same for every condition, element k for condition k (0 unused); empty
// when none is an arranged one: what DrawingOptions::loadedSpans wants.
std::vector<std::string> loadedSpansTexts(const Beam& beam, const SolverInput& input);

}  // namespace travex
