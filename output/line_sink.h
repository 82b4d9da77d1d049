// The writer's side of the diagram geometry: one call per straight segment.
#pragma once

namespace travex {

class LineSink {
 public:
  virtual ~LineSink() = default;
  // One segment from (x1, y1) to (x2, y2), in drawing units.
  virtual void line(float x1, float y1, float x2, float y2) = 0;
  // True once the writer has abandoned the drawing (a failed write, or the
  // user gave up): the geometry stops streaming.
  virtual bool stopped() const { return false; }
  // The part of the drawing the next segments belong to: the axes (0), a
  // load condition (1..57), the envelope or the values.
  virtual void group(int part) { (void)part; }
};

}  // namespace travex
