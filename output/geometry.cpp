#include "output/geometry.h"

#include "output/diagram_tracer.h"

namespace travex {

void traceDiagrams(const DrawingPlan& plan, LineSink& sink) { diagram::trace(plan, sink); }

void traceDiagramPieces(const DrawingPlan& plan, LineSink& sink, std::size_t first, std::size_t last) {
  diagram::Tracer<LineSink>(plan, sink).tracePieces(first, last);
}

}  // namespace travex
