/*
 * Hands the plan and the sink straight on to diagram::trace.
 */
#include "output/geometry.h"

#include "output/diagram_tracer.h"

namespace travex {

void traceDiagrams(const DrawingPlan& plan, LineSink& sink) { diagram::trace(plan, sink); }

}  // namespace travex
