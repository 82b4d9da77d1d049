#include "output/drawing_extent.h"

#include "output/diagram_tracer.h"

namespace travex {

namespace {

class ExtentSink {
 public:
  explicit ExtentSink(DrawingExtent& extent) : extent_(extent) {}
  void line(float x1, float y1, float x2, float y2) {
    extent_.include(x1, y1);
    extent_.include(x2, y2);
  }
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
    const double w = textWidth(t), h = t.height;
    if (t.angle == 0) {
      const double x0 = t.across == Across::left ? t.x : t.across == Across::centre ? t.x - w / 2 : t.x - w;
      extent.include(x0, t.y - h);
      extent.include(x0 + w, t.y + h);
    } else {
      const double y0 = t.across == Across::left ? t.y : t.across == Across::centre ? t.y - w / 2 : t.y - w;
      extent.include(t.x - h, y0);
      extent.include(t.x + h, y0 + w);
    }
  }
  return extent;
}

}  // namespace travex
