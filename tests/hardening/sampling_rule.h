// The number of segments of a drawing, counted from the sampling and
// hatching rules of the diagrams, apart from the geometry's own counter.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/records.h"

namespace travex::hardening {

// The segments of the drawing by the sampling rule: per span and condition
// the moment curve (one segment per sample), the hatch lines and two
// closing lines; the shear line, its hatch lines and two closing lines; the
// two axes.
inline std::uint64_t segmentsBySamplingRule(const Beam& beam, const DrawingOptions& o) {
  float scale = o.lengthScale;
  float step = scale < 20 ? 0.01f : scale < 50 ? 0.02f : scale < 100 ? 0.05f : 0.1f;
  float tolerance = step * 0.98f;
  float hatchStep = scale < 50 ? scale * 0.5f / 100 : scale * 0.25f / 100;
  bool hatched = o.hatched == "S" || o.hatched == "s";
  bool shear = o.shearWanted == "S";
  // Where a sum of the step leaves x where it was, x moves on to the next
  // single above it.
  auto next = [](float x, float by) {
    float sum = x + by;
    return sum > x ? sum : std::nextafter(x, std::numeric_limits<float>::infinity());
  };
  std::uint64_t total = 1 + (shear ? 1 : 0);
  for (int i = 1; i <= static_cast<int>(beam.spanCount); ++i) {
    float length = beam.spanLength[i];
    std::uint64_t curve = 0, hatch = 0;
    float limit = length + tolerance;
    // A sample at or past L is the last one: where L + step rounds to no
    // more than L + tolerance (spans of kilometres), the next sum would be
    // taken at L again, for ever.
    for (float x = step; !(x > limit); x = next(x, step)) {
      ++curve;
      if (x >= length) break;
    }
    if (hatched && hatchStep > 0)
      for (float x = hatchStep; x <= length; x = next(x, hatchStep)) ++hatch;
    std::uint64_t perCondition = curve + hatch + 2 + (shear ? 1 + hatch + 2 : 0);
    total += perCondition * static_cast<std::uint64_t>(beam.conditionCount);
  }
  return total;
}

}  // namespace travex::hardening
