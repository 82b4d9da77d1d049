// The window that F2 opens over the load-condition table: the two ends of
// the beam, the stiffness of every span, the loads G and P with the two
// partial factors, and what to compute from them, typed with the field
// editor. PgDn computes, F2 or Esc close the window leaving the beam as it
// was; what was typed stays in the run's records for the next time.
#pragma once

#include "entry/layout.h"
#include "model/records.h"
#include "screen/ui.h"

namespace travex {

// What came of the window: closed with the beam as it was (also after the
// report of a check), the moments of every condition computed from its own
// Q, or the conditions replaced by the load arrangements.
enum class SolverWindowResult { closed, momentsComputed, conditionsArranged };

// Opens the window over the table while it shows condition `condition`;
// on return the screen under the window is as it was and the cursor hidden.
SolverWindowResult solverWindow(Ui& ui, const EntryLayout& layout, Beam& beam, SolverInput& input,
                                int condition);

}  // namespace travex
