// The ASCII DXF drawing: an ENTITIES section of LINE entities on layer 0.
#pragma once

#include "output/drawing_writer.h"

namespace travex::dxf {

inline constexpr const char* extension = ".DXF";

// Writes drawingName + ".DXF" and sets run.elapsedText.
DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run,
                           DrawingOutput& out);

}  // namespace travex::dxf
