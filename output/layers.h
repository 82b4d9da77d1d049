// The layers of a drawing drawn by layer: ASSI for the axes, COND_01 ..
// COND_57 for each load condition's curve, hatching and closing lines,
// INVILUPPO for the envelope, VALORI for the values and TRATTEGGIO for the
// hatching drawn once under the envelope, each with its own
// colour (an AutoCAD colour number) so that any CAD program tells them apart.
#pragma once

#include <cstdint>
#include <string>

namespace travex {

// The layer of a part of the drawing (diagram::group).
std::string layerName(int part);
// Its colour number, 1..255; no two layers share one, and no two share the
// look of one.
int layerColour(int part);
// The red, green and blue of a colour number, 0xRRGGBB.
std::uint32_t colourRgb(int colour);

}  // namespace travex
