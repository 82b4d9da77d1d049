/*
 * Sends the plan's traced lines and the value ticks through one sink that widens a shared extent,
 * then adds the texts' boxes directly.
 */
#include "output/drawing_extent.h"

#include "output/diagram_tracer.h"

namespace travex {

namespace {

class ExtentSink {
 public:
  explicit ExtentSink(DrawingExtent& extent) : extent_(extent) {}
  // The end points suffice, as a straight segment stays within their box.
  void line(float x1, float y1, float x2, float y2) {
    extent_.include(x1, y1);
    extent_.include(x2, y2);
  }
  // Constant, since a line left out could make the extent too small.
  bool stopped() const { return false; }

 private:
  DrawingExtent& extent_;
};

}  // namespace

DrawingExtent drawingExtent(const DrawingPlan& plan, const PlacedValues& values) {
  DrawingExtent extent;
  ExtentSink sink(extent);
  diagram::trace(plan, sink);
  for (const Tick& t : values.ticks) sink.line(t.x1, t.y1, t.x2, t.y2);
  for (const PlacedText& t : values.texts) {
    const TextBox b = textBox(t);
    extent.include(b.x0, b.y0);
    extent.include(b.x1, b.y1);
  }
  return extent;
}

}  // namespace travex
