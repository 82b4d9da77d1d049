// How far a drawing reaches: its lines and the boxes of its texts, in
// drawing units; what the picture and the printed sheet are sized by.
#pragma once

#include "output/drawing_plan.h"
#include "output/value_labels.h"

namespace travex {

struct DrawingExtent {
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  bool empty() const { return minX > maxX; }
  void include(double x, double y) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
};

// The lines of the planned drawing, the ticks of `values` and the generous
// box of each of its texts (textWidth).
DrawingExtent drawingExtent(const DrawingPlan& plan, const PlacedValues& values);

}  // namespace travex
