// The moment and shear diagrams of every load condition, streamed as
// straight segments to a LineSink.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/records.h"
#include "output/line_sink.h"

namespace travex {

// Every loop ends, and every curve and hatch sequence reaches the end of its
// span: where a sum of the step no longer moves x forward, x advances to the
// next single instead. Every finite value is drawn; a part of the drawing
// that cannot be (a span of zero or non-finite length, a zero scale, a value
// that is not a finite single, a coordinate too large for the DXF number text
// to round, past 1e35 drawing units) is left out, so that no segment ever
// holds a non-finite coordinate. Streaming ends as soon as the
// sink reports stopped().
void traceDiagrams(const Beam& beam, const DrawingOptions& options, LineSink& sink);

// The same drawing in pieces that can be traced apart (a span's diagram in
// one load condition, an axis, an envelope: see diagram::Tracer):
// traceDiagramPieces(first, last) streams exactly the segments
// traceDiagrams streams for pieces first..last - 1 of pieceCount.
std::size_t diagramPieceCount(const Beam& beam, const DrawingOptions& options);
void traceDiagramPieces(const Beam& beam, const DrawingOptions& options, LineSink& sink, std::size_t first,
                        std::size_t last);

// The number of segments traceDiagrams will stream for these records, by the
// same rules, without computing them.
std::uint64_t countSegments(const Beam& beam, const DrawingOptions& options);

}  // namespace travex
