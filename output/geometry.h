// The moment and shear diagrams of every load condition, streamed as
// straight segments to a LineSink.
#pragma once

#include "output/drawing_plan.h"
#include "output/line_sink.h"

namespace travex {

// Every loop ends, and every curve and hatch sequence reaches the end of its
// span: where a sum of the step no longer moves x forward, x advances to the
// next single instead. Every finite value is drawn; a part of the drawing
// that cannot be (a span of zero or non-finite length, a zero scale, a value
// that is not a finite single, a coordinate too large for the DXF number text
// to round, past 1e35 drawing units) is left out by the plan, so that no
// segment ever holds a non-finite coordinate. Streaming ends as soon as the
// sink reports stopped(). Exactly plan.segments segments are streamed when
// the sink never stops.
void traceDiagrams(const DrawingPlan& plan, LineSink& sink);

}  // namespace travex
