// The plan of one drawing: what the tracer, the drawing writers, the values
// and the progress count take from the beam and the options, worked out once
// when the drawing starts: the working values, the span abscissae as
// computed and as the writer writes them, which part of the drawing can be
// drawn, the segment counts and the extras drawn. Nothing downstream works
// any of it out again.
//
// A new part of the drawing reads what it needs here (and adds it here when
// it is not yet planned); it never derives it from the beam and the options
// itself.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/drawing_limits.h"
#include "model/records.h"

namespace travex {

namespace diagram {

// Expressions are formed in double and stored as single wherever a value is
// held: exactly the values named below are floats.
inline float single(double v) { return static_cast<float>(v); }

inline constexpr float momentAxis = 50;  // yM

// A value of the records or of the computation (a length, a load, a moment,
// a scale's reciprocal) is drawable when a single holds it.
inline bool drawable(double v) { return drawingLimits::singleHolds(v); }

// A coordinate is placeable when the writers write it exactly: up to the
// one limit of every drawing (model/drawing_limits.h).
inline constexpr double coordinateLimit = drawingLimits::largestCoordinate;
inline bool placeable(double v) { return drawingLimits::coordinateWritable(v); }

// The working values of one drawing.
struct Working {
  int spans = 0;
  int conditions = 0;
  bool shear = false;
  bool hatched = false;
  float kM = 0, kV = 0, kL = 0;
  float step = 0, tolerance = 0, hatchStep = 0;
  std::vector<float> spanStart;  // X[1..n] as computed, element 0 unused
  float beamEnd = 0;             // Xend
};

// The layer groups of the drawing's parts, told to a sink that asks for
// them (one with group(int)): the axes, each load condition 1..57, the
// envelope, the values.
namespace group {
inline constexpr int axes = 0;
inline constexpr int envelope = maxConditions + 1;
inline constexpr int values = maxConditions + 2;
inline constexpr int hatching = maxConditions + 3;  // hatched once under the envelope
}  // namespace group

}  // namespace diagram

// How a drawing writer writes a coordinate it stores: the DXF text rounds it
// to thousandths (roundToThousandths), the DXB records keep the single.
using CoordinateRounding = float (*)(float);
inline float unrounded(float v) { return v; }

// Valid while the beam and the options it was planned from live.
struct DrawingPlan {
  const Beam& beam;
  const DrawingOptions& options;
  CoordinateRounding round = unrounded;
  diagram::Working working;

  // The extras drawn: those asked for that the writer's file can hold (a
  // DXB file holds no text, so no values).
  DrawingExtras drawn;

  // The axes, and with them everything, are drawn: a span and a placeable
  // beam end.
  bool axesDrawn = false;
  // The shear axis ordinate as written, and whether the shear diagram is
  // drawn (wanted, with that ordinate placeable).
  float shearAxis = 0;
  bool shearDiagramDrawn = false;

  // A span's abscissa as written from its first load condition's left
  // closing line on (rounded by the writer, where the span is drawn and
  // there is a load condition); before it, working.spanStart. Element 0
  // unused.
  SpanTable<float> drawnSpanStart{};
  // Whether span i is drawn: a finite, non-zero length and placeable
  // abscissae, judged from its start as written (spanDrawn) and, for the
  // first load condition's curve, from its start as computed
  // (spanDrawnAsComputed; the values are found from that start too).
  SpanTable<bool> spanDrawn{}, spanDrawnAsComputed{};
  // Whether the moment (shear) diagram of span i in condition j is drawn
  // throughout, its span aside: finite singles, every coordinate placeable.
  LoadTable<bool> momentDrawn{}, shearDrawn{};

  // The sampling and hatch sequences' lengths of span i (0 for a span not
  // drawn).
  SpanTable<std::uint64_t> samples{}, hatches{};
  // Every segment the tracer streams, the envelope's bends included: the
  // progress count.
  std::uint64_t segments = 0;
  // The pieces the drawing is traced in (see diagram::Tracer).
  std::size_t pieces = 0;
};

// The plan of the drawing of `beam` with `options` by a writer that writes
// stored coordinates with `round`.
DrawingPlan planDrawing(const Beam& beam, const DrawingOptions& options, CoordinateRounding round = unrounded);

// Whether the plan draws every part of the drawing: the axes, every span,
// the moment diagram and, when wanted, the shear diagram of every span in
// every condition. A drawing that would leave a part out is refused before
// anything is written (the screens and batch drawing refuse it earlier, by
// drawingLimits::firstUnwritablePart, by the same rules).
bool drawsEveryPart(const DrawingPlan& plan);

}  // namespace travex
