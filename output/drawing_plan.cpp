#include "output/drawing_plan.h"

#include <algorithm>
#include <cmath>

#include "output/diagram_tracer.h"

namespace travex {

namespace {

using diagram::drawable;
using diagram::placeable;
using diagram::single;
using diagram::Working;

int wholeCount(float v, int most) {
  if (!(v >= 0.5f)) return 0;  // also NaN
  return static_cast<int>(std::min<double>(std::floor(static_cast<double>(v) + 0.5), most));
}

float samplingStep(float lengthScale) {
  if (lengthScale < 20) return 0.01f;
  if (lengthScale < 50) return 0.02f;
  if (lengthScale < 100) return 0.05f;
  return 0.1f;
}

Working workingValues(const Beam& beam, const DrawingOptions& options) {
  Working w;
  w.spans = wholeCount(beam.spanCount, maxSpans);
  w.conditions = wholeCount(beam.conditionCount, maxConditions);
  w.shear = options.shearWanted == "S";
  w.hatched = options.hatched == "S" || options.hatched == "s";
  w.kM = 1.0f / options.momentScale;
  if (w.shear) w.kV = 1.0f / options.shearScale;
  w.kL = 1.0f / options.lengthScale;
  w.step = samplingStep(options.lengthScale);
  w.tolerance = single(static_cast<double>(w.step) * 0.98f);
  const double hatchFactor = options.lengthScale < 50 ? 0.5 : 0.25;
  w.hatchStep = single(static_cast<double>(options.lengthScale) * hatchFactor / 100);
  w.spanStart.assign(static_cast<std::size_t>(w.spans) + 1, 0.0f);
  for (int i = 2; i <= w.spans; ++i)
    w.spanStart[i] = single(static_cast<double>(beam.spanLength[i - 1]) * w.kL * 100 + w.spanStart[i - 1]);
  if (w.spans > 0)
    w.beamEnd = single(static_cast<double>(beam.spanLength[w.spans]) * w.kL * 100 + w.spanStart[w.spans]);
  return w;
}

// Bounds of |M(x)| and |V(x)| over the span, x up to L + step.
double momentBound(double length, double q, double ms, double md) {
  const double reach = std::fabs(length) + 0.1;
  return std::fabs(ms) + reach * (std::fabs(md - ms) / std::fabs(length) + std::fabs(q * length) / 2) +
         std::fabs(q) * reach * reach / 2;
}

double shearBound(double length, double q, double ms, double md) {
  return std::fabs(md - ms) / std::fabs(length) + std::fabs(q * length) * 1.5 + std::fabs(q) * 0.1;
}

bool loadsDrawable(const Beam& beam, int i, int j) {  // finite
  return drawable(beam.q[i][j]) && drawable(beam.ms[i][j]) && drawable(beam.md[i][j]);
}

// A finite, non-zero length and placeable abscissae from this start.
bool spanDrawable(const Beam& beam, const Working& w, int i, float start) {
  const double length = beam.spanLength[i];
  if (!drawable(length) || length == 0 || !drawable(w.kL) || !placeable(start)) return false;
  const double reach = std::fabs(length) + w.step;
  return placeable(std::fabs(w.kL) * reach * 100 + std::fabs(start));
}

// Finite singles, and every coordinate the moment diagram of span i in
// condition j can produce placeable.
bool momentDrawable(const Beam& beam, const Working& w, int i, int j) {
  if (!loadsDrawable(beam, i, j) || !drawable(w.kM)) return false;
  const double bound = momentBound(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j]);
  return drawable(bound) && placeable(diagram::momentAxis + bound * std::fabs(w.kM));
}

bool shearDrawable(const Beam& beam, const Working& w, float yV, int i, int j) {
  if (!loadsDrawable(beam, i, j) || !drawable(w.kV) || !placeable(yV)) return false;
  const double bound = shearBound(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j]);
  return drawable(bound) && placeable(std::fabs(yV) + bound * std::fabs(w.kV));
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
      if (spanOk && plan.momentDrawn[i][j]) total += plan.samples[i] + plan.hatches[i] + 2;
      if (plan.shearDiagramDrawn && plan.spanDrawn[i] && plan.shearDrawn[i][j]) total += 1 + plan.hatches[i] + 2;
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

}  // namespace travex
