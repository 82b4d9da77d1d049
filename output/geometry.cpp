#include "output/geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "output/diagram_tracer.h"

namespace travex {

namespace diagram {

namespace {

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

}  // namespace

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

bool spanDrawable(const Beam& beam, const Working& w, int i) {
  const double length = beam.spanLength[i];
  if (!drawable(length) || length == 0 || !drawable(w.kL) || !placeable(w.spanStart[i])) return false;
  const double reach = std::fabs(length) + w.step;
  return placeable(std::fabs(w.kL) * reach * 100 + std::fabs(w.spanStart[i]));
}

bool momentDrawable(const Beam& beam, const Working& w, int i, int j) {
  if (!loadsDrawable(beam, i, j) || !drawable(w.kM)) return false;
  const double bound = momentBound(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j]);
  return drawable(bound) && placeable(momentAxis + bound * std::fabs(w.kM));
}

bool shearDrawable(const Beam& beam, const Working& w, float yV, int i, int j) {
  if (!loadsDrawable(beam, i, j) || !drawable(w.kV) || !placeable(yV)) return false;
  const double bound = shearBound(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j]);
  return drawable(bound) && placeable(std::fabs(yV) + bound * std::fabs(w.kV));
}

}  // namespace diagram

void traceDiagrams(const Beam& beam, const DrawingOptions& options, LineSink& sink) {
  diagram::trace(beam, options, sink);
}

std::size_t diagramPieceCount(const Beam& beam, const DrawingOptions& options) {
  return diagram::pieceCount(diagram::workingValues(beam, options), options);
}

void traceDiagramPieces(const Beam& beam, const DrawingOptions& options, LineSink& sink, std::size_t first,
                        std::size_t last) {
  diagram::Tracer<LineSink>(beam, options, sink).tracePieces(first, last);
}

namespace {

// Counts what the geometry streams, the envelope's bends included.
struct CountingSink {
  std::uint64_t segments = 0;
  void line(float, float, float, float) { ++segments; }
  float roundCoordinate(float v) { return v; }
  bool stopped() const { return false; }
};

}  // namespace

std::uint64_t countSegments(const Beam& beam, const DrawingOptions& options) {
  using namespace diagram;
  if (options.extras.envelope) {
    // Where the envelope bends depends on every condition: it is traced.
    CountingSink counter;
    trace(beam, options, counter);
    return counter.segments;
  }
  const Working w = workingValues(beam, options);
  if (!axesDrawable(w)) return 0;
  std::uint64_t total = 1;  // the moment axis
  const float yV = shearAxisBeforeRounding(options);
  // The rounding of the writer moves yV by at most half a thousandth: it
  // cannot change whether the shear diagram is drawable.
  const bool shearAxis = w.shear && placeable(yV);
  if (shearAxis) ++total;
  // The sequences depend on the length alone: spans of a length already
  // counted take its counts (a span of kilometres takes millions of sums).
  float countedLength = 0;
  std::uint64_t samples = 0, hatches = 0;
  for (int i = 1; i <= w.spans; ++i) {
    if (!spanDrawable(beam, w, i)) continue;
    const float length = beam.spanLength[i];
    if (samples + hatches == 0 || length != countedLength) {
      samples = hatches = 0;
      forEachSample(length, w, [&](float) { return ++samples, true; });
      if (w.hatched) forEachHatch(length, w, [&](float) { return ++hatches, true; });
      countedLength = length;
    }
    for (int j = 1; j <= w.conditions; ++j) {
      if (momentDrawable(beam, w, i, j)) total += samples + hatches + 2;
      if (shearAxis && shearDrawable(beam, w, yV, i, j)) total += 1 + hatches + 2;
    }
  }
  return total;
}

}  // namespace travex
