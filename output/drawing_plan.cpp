#include "output/drawing_plan.h"

#include <algorithm>
#include <cmath>

#include "output/diagram_tracer.h"

namespace travex {

namespace {

using diagram::placeable;
using diagram::single;
using diagram::Working;

Working workingValues(const Beam& beam, const DrawingOptions& options) {
  Working w;
  w.spans = drawingLimits::wholeCount(beam.spanCount, maxSpans);
  w.conditions = drawingLimits::wholeCount(beam.conditionCount, maxConditions);
  w.shear = options.shearWanted == "S";
  w.hatched = options.hatched == "S" || options.hatched == "s";
  w.kM = 1.0f / options.momentScale;
  if (w.shear) w.kV = 1.0f / options.shearScale;
  w.kL = 1.0f / options.lengthScale;
  w.step = drawingLimits::samplingStep(options.lengthScale);
  w.tolerance = single(static_cast<double>(w.step) * 0.98f);
  const double hatchFactor = options.lengthScale < 50 ? 0.5 : 0.25;
  w.hatchStep = single(static_cast<double>(options.lengthScale) * hatchFactor / 100);
  w.spanStart.assign(static_cast<std::size_t>(w.spans) + 1, 0.0f);
  for (int i = 2; i <= w.spans; ++i)
    w.spanStart[i] = drawingLimits::nextSpanStart(w.spanStart[i - 1], beam.spanLength[i - 1], w.kL);
  if (w.spans > 0) w.beamEnd = drawingLimits::nextSpanStart(w.spanStart[w.spans], beam.spanLength[w.spans], w.kL);
  return w;
}

// A finite, non-zero length and placeable abscissae from this start.
bool spanDrawable(const Beam& beam, const Working& w, int i, float start) {
  return drawingLimits::spanWritable(beam.spanLength[i], w.kL, w.step, start);
}

// Finite singles, and every coordinate the moment diagram of span i in
// condition j can produce placeable.
bool momentDrawable(const Beam& beam, const Working& w, int i, int j) {
  return drawingLimits::momentWritable(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j], w.kM);
}

bool shearDrawable(const Beam& beam, const Working& w, float yV, int i, int j) {
  return drawingLimits::shearWritable(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j], w.kV, yV);
}

// Counts what the tracer streams.
struct CountingSink {
  std::uint64_t segments = 0;
  void line(float, float, float, float) { ++segments; }
  bool stopped() const { return false; }
};

// The segments of every piece but the envelopes, by the tracer's rules,
// without computing them.
std::uint64_t diagramSegments(const DrawingPlan& plan) {
  const Working& w = plan.working;
  std::uint64_t total = 1;  // the moment axis
  if (plan.shearDiagramDrawn) ++total;
  for (int i = 1; i <= w.spans; ++i) {
    for (int j = 1; j <= w.conditions; ++j) {
      const bool spanOk = j == 1 ? plan.spanDrawnAsComputed[i] : plan.spanDrawn[i];
      // With the envelope the hatching is the envelope's (traced with it), not each condition's.
      const std::uint64_t hatches = plan.drawn.envelope ? 0 : plan.hatches[i];
      if (spanOk && plan.momentDrawn[i][j]) total += plan.samples[i] + hatches + 2;
      if (plan.shearDiagramDrawn && plan.spanDrawn[i] && plan.shearDrawn[i][j]) total += 1 + hatches + 2;
    }
  }
  return total;
}

}  // namespace

DrawingPlan planDrawing(const Beam& beam, const DrawingOptions& options, CoordinateRounding round) {
  DrawingPlan plan{beam, options, round, workingValues(beam, options), options.extras};
  const Working& w = plan.working;
  // The envelope of one condition is that condition: not drawn over it.
  if (w.conditions < 2) plan.drawn.envelope = false;
  plan.axesDrawn = w.spans > 0 && placeable(w.beamEnd);
  if (w.shear) {
    plan.shearAxis = round(single(50 - static_cast<double>(options.axisDistance)));
    plan.shearDiagramDrawn = placeable(plan.shearAxis);
  }
  // The sequences depend on the length alone: spans of a length already
  // counted take its counts (a span of kilometres takes millions of sums).
  float countedLength = 0;
  std::uint64_t samples = 0, hatches = 0;
  for (int i = 1; i <= w.spans; ++i) {
    const float start = w.spanStart[i];
    plan.spanDrawnAsComputed[i] = spanDrawable(beam, w, i, start);
    plan.drawnSpanStart[i] = plan.spanDrawnAsComputed[i] && w.conditions > 0 ? round(start) : start;
    plan.spanDrawn[i] = spanDrawable(beam, w, i, plan.drawnSpanStart[i]);
    for (int j = 1; j <= w.conditions; ++j) {
      plan.momentDrawn[i][j] = momentDrawable(beam, w, i, j);
      plan.shearDrawn[i][j] = w.shear && shearDrawable(beam, w, plan.shearAxis, i, j);
    }
    if (!plan.spanDrawnAsComputed[i] && !plan.spanDrawn[i]) continue;
    const float length = beam.spanLength[i];
    if (samples + hatches == 0 || length != countedLength) {
      samples = hatches = 0;
      diagram::forEachSample(length, w, [&](float) { return ++samples, true; });
      if (w.hatched) diagram::forEachHatch(length, w, [&](float) { return ++hatches, true; });
      countedLength = length;
    }
    plan.samples[i] = samples;
    plan.hatches[i] = hatches;
  }
  if (!plan.axesDrawn) return plan;
  const std::size_t moment = diagram::momentPieces(w, plan.drawn.envelope);
  plan.pieces = w.shear ? 2 * moment : moment;
  plan.segments = diagramSegments(plan);
  if (plan.drawn.envelope) {
    // Where an envelope bends depends on every condition: it is traced.
    CountingSink counter;
    diagram::Tracer<CountingSink> tracer(plan, counter);
    tracer.tracePieces(moment - 1, moment);
    if (w.shear) tracer.tracePieces(plan.pieces - 1, plan.pieces);
    plan.segments += counter.segments;
  }
  return plan;
}

bool drawsEveryPart(const DrawingPlan& plan) {
  const Working& w = plan.working;
  if (!plan.axesDrawn || (w.shear && !plan.shearDiagramDrawn)) return false;
  for (int i = 1; i <= w.spans; ++i) {
    if (!plan.spanDrawn[i] || !plan.spanDrawnAsComputed[i]) return false;
    for (int j = 1; j <= w.conditions; ++j) {
      if (!plan.momentDrawn[i][j] || (w.shear && !plan.shearDrawn[i][j])) return false;
    }
  }
  return true;
}

}  // namespace travex
