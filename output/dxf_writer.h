// The ASCII DXF drawing: an ENTITIES section of LINE entities on layer 0.
#pragma once

#include <cstddef>

#include "output/drawing_writer.h"

namespace travex::dxf {

// The file goes out through a buffer of this many bytes: the kernel takes
// large writes in large pieces of its page cache, small ones page by page.
inline constexpr std::size_t writeBufferSize = 1 << 20;

inline constexpr const char* extension = ".DXF";

// Writes drawingName + ".DXF" and sets run.elapsedText.
DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run,
                           DrawingOutput& out);

}  // namespace travex::dxf
