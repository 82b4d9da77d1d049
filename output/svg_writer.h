// The picture beside the drawing: NAME.svg, the same lines (and the values
// when asked for) in true size on paper, 1 drawing unit = 1 cm, for any
// browser. Curves are paths in relative coordinates.
#pragma once

#include "output/drawing_plan.h"
#include "output/drawing_writer.h"

namespace travex::svg {

inline constexpr const char* extension = ".svg";

// Writes drawingName + ".svg" from the drawing's plan (its writer's
// rounding of stored coordinates, the values when they are drawn).
DrawingResult writePicture(const DrawingPlan& plan, DrawingOutput& out);

}  // namespace travex::svg
