// The DXF drawing with the extras asked for on the command line: values as
// TEXT entities, the envelope, and with layers a TABLES section declaring a
// coloured layer per part of the drawing.
#pragma once

#include "output/drawing_plan.h"
#include "output/drawing_writer.h"

namespace travex::dxf {

// As writeDrawing, for the plan of a drawing whose extras are not all off.
DrawingResult writeDrawingWithExtras(const DrawingPlan& plan, RunState& run, DrawingOutput& out);

}  // namespace travex::dxf
