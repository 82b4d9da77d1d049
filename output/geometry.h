// The moment and shear diagrams of every load condition, streamed as
// straight segments to a LineSink.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "output/line_sink.h"

namespace travex {

void traceDiagrams(const Beam& beam, const DrawingOptions& options, LineSink& sink);

// The number of segments traceDiagrams will stream for these records, by the
// same rules, without computing them.
std::uint64_t countSegments(const Beam& beam, const DrawingOptions& options);

}  // namespace travex
