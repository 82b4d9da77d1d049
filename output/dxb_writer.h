// The binary DXB drawing: sentinel, scale factor, line records, end byte.
#pragma once

#include <cstddef>

#include "output/drawing_writer.h"

namespace travex::dxb {

// The file goes out through a buffer of this many bytes.
inline constexpr std::size_t writeBufferSize = 1 << 20;

inline constexpr const char* extension = ".DXB";

// Writes drawingName + ".DXB" and sets run.elapsedText.
DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run,
                           DrawingOutput& out);

}  // namespace travex::dxb
