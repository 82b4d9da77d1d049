// The moment and shear diagrams of every load condition, streamed as
// straight segments to a LineSink.
#pragma once

#include <cstdint>

#include "model/records.h"
#include "output/line_sink.h"

namespace travex {

// Every loop ends: a sum of the sampling or hatch step that no longer moves
// x forward ends its sequence where it stands. A part of the drawing whose
// values cannot be drawn finitely (a span of zero or non-finite length, a
// zero scale, a value beyond 1e30 in drawing units) is left out, so that no
// segment ever holds a non-finite coordinate. Streaming ends as soon as the
// sink reports stopped().
void traceDiagrams(const Beam& beam, const DrawingOptions& options, LineSink& sink);

// The number of segments traceDiagrams will stream for these records, by the
// same rules, without computing them.
std::uint64_t countSegments(const Beam& beam, const DrawingOptions& options);

}  // namespace travex
