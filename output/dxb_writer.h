// The binary DXB drawing: sentinel, scale factor, line records, end byte.
#pragma once

#include "output/drawing_writer.h"

namespace travex::dxb {

inline constexpr const char* extension = ".DXB";

// Writes drawingName + ".DXB" and sets run.elapsedText.
DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run,
                           DrawingOutput& out);

}  // namespace travex::dxb
