// The picture beside the drawing: NAME.svg, the same lines (and the values
// when asked for) in true size on paper, 1 drawing unit = 1 cm, for any
// browser. Curves are paths in relative coordinates.
#pragma once

#include "output/drawing_writer.h"

namespace travex::svg {

inline constexpr const char* extension = ".svg";

// Writes drawingName + ".svg" from the geometry traced again with the
// drawing writer's rounding of stored coordinates.
DrawingResult writePicture(const Beam& beam, const DrawingOptions& options, DrawingOutput& out,
                           float (*round)(float));

}  // namespace travex::svg
