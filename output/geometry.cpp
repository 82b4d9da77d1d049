#include "output/geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace travex {

namespace {

// Expressions are formed in double and stored as single wherever a value is
// held: exactly the values named below are floats.
float single(double v) { return static_cast<float>(v); }

constexpr float momentAxis = 50;  // yM

// A value beyond this (in drawing units, kgm or kg) is taken as not drawable:
// it keeps every stored value and every coordinate far from the single's
// overflow, so that no segment ever holds a non-finite coordinate.
constexpr double drawableLimit = 1e30;

bool drawable(double v) { return std::isfinite(v) && std::fabs(v) <= drawableLimit; }

int wholeCount(float v, int most) {
  if (!(v >= 0.5f)) return 0;  // also NaN
  return static_cast<int>(std::min<double>(std::floor(static_cast<double>(v) + 0.5), most));
}

// The working values of one drawing.
struct Working {
  int spans = 0;
  int conditions = 0;
  bool shear = false;
  bool hatched = false;
  float kM = 0, kV = 0, kL = 0;
  float step = 0, tolerance = 0, hatchStep = 0;
  std::vector<float> spanStart;  // X[1..n], element 0 unused
  float beamEnd = 0;             // Xend
};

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

// The sampling sequence of a span of length L: x = step, then sums of step
// in single precision; a sample beyond L is taken at L. It ends past the
// limit L + tolerance, or as soon as a sum no longer advances x, or after a
// sample at L: on a span of kilometres L + step can round to no more than
// L + tolerance, and the next sum would be taken at L again, for ever.
template <typename Visit>
void forEachSample(float length, const Working& w, Visit&& visit) {
  const float limit = single(static_cast<double>(length) + w.tolerance);
  float x = w.step;
  while (x <= limit) {
    const bool last = x >= length;
    if (x > length) x = length;
    if (!visit(x) || last) return;
    const float next = x + w.step;
    if (!(next > x)) return;
    x = next;
  }
}

// The hatch sequence: sums of hatchStep while x <= L, never x = 0. It ends
// as soon as a sum does not move x forward, toward L (a step of zero, a
// negative step, or one too small to change x).
template <typename Visit>
void forEachHatch(float length, const Working& w, Visit&& visit) {
  float previous = 0;
  float x = w.hatchStep;
  while (x > previous && x <= length) {
    if (!visit(x)) return;
    previous = x;
    x = x + w.hatchStep;
  }
}

// Whether a span can be drawn at all: a finite, non-zero length and finite
// abscissae within reach.
bool spanDrawable(const Beam& beam, const Working& w, int i) {
  const double length = beam.spanLength[i];
  if (!drawable(length) || length == 0 || !drawable(w.kL) || !drawable(w.spanStart[i])) return false;
  const double reach = std::fabs(length) + w.step;
  return drawable(std::fabs(w.kL) * reach * 100 + std::fabs(w.spanStart[i]));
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

bool loadsDrawable(const Beam& beam, int i, int j) {
  return drawable(beam.q[i][j]) && drawable(beam.ms[i][j]) && drawable(beam.md[i][j]);
}

// Whether the moment diagram of span i in condition j stays finite
// throughout: every coordinate it can produce is bounded.
bool momentDrawable(const Beam& beam, const Working& w, int i, int j) {
  if (!loadsDrawable(beam, i, j) || !drawable(w.kM)) return false;
  const double bound = momentBound(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j]);
  return drawable(bound) && drawable(momentAxis + bound * std::fabs(w.kM));
}

bool shearDrawable(const Beam& beam, const Working& w, float yV, int i, int j) {
  if (!loadsDrawable(beam, i, j) || !drawable(w.kV) || !drawable(yV)) return false;
  const double bound = shearBound(beam.spanLength[i], beam.q[i][j], beam.ms[i][j], beam.md[i][j]);
  return drawable(bound) && drawable(std::fabs(yV) + bound * std::fabs(w.kV));
}

bool axesDrawable(const Working& w) { return w.spans > 0 && drawable(w.beamEnd); }

// The shear axis ordinate as computed, before the writer's rounding.
float shearAxisBeforeRounding(const DrawingOptions& options) {
  return single(50 - static_cast<double>(options.axisDistance));
}

// Streams segments to the sink until it stops; a segment with a
// non-finite coordinate is never passed on.
class Tracer {
 public:
  Tracer(const Beam& beam, const DrawingOptions& options, LineSink& sink)
      : beam_(beam), options_(options), sink_(sink), w_(workingValues(beam, options)) {}

  void run() {
    if (!axesDrawable(w_)) return;
    if (!emit(w_.spanStart[1], momentAxis, w_.beamEnd, momentAxis)) return;
    for (int i = 1; i <= w_.spans; ++i)
      for (int j = 1; j <= w_.conditions; ++j)
        if (!momentOfSpan(i, j)) return;
    if (!w_.shear) return;
    const float yV = sink_.roundCoordinate(shearAxisBeforeRounding(options_));
    if (!drawable(yV)) return;
    if (!emit(w_.spanStart[1], yV, w_.beamEnd, yV)) return;
    for (int i = 1; i <= w_.spans; ++i)
      for (int j = 1; j <= w_.conditions; ++j)
        if (!shearOfSpan(i, j, yV)) return;
  }

 private:
  bool emit(float x1, float y1, float x2, float y2) {
    if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))
      sink_.line(x1, y1, x2, y2);
    return !sink_.stopped();
  }

  float abscissa(float x, int i) const {
    return single(static_cast<double>(w_.kL) * x * 100 + w_.spanStart[i]);
  }

  float momentOrdinate(double moment) const {
    return single(momentAxis - moment * static_cast<double>(w_.kM));
  }

  // M(x) = MS + x ((MD - MS) / L + Q L / 2) - Q x^2 / 2, stored as a single.
  static float moment(double x, double length, double q, double ms, double md) {
    return single(ms + x * ((md - ms) / length + q * length / 2) - q * std::pow(x, 2) / 2);
  }

  bool momentOfSpan(int i, int j) {
    const bool spanOk = spanDrawable(beam_, w_, i);
    const bool ok = spanOk && momentDrawable(beam_, w_, i, j);
    const float length = beam_.spanLength[i];
    const double q = beam_.q[i][j], ms = beam_.ms[i][j], md = beam_.md[i][j];
    float& start = w_.spanStart[i];
    if (ok) {
      float curX = start, curY = momentOrdinate(ms);
      bool going = true;
      forEachSample(length, w_, [&](float x) {
        const float newX = abscissa(x, i);
        const float newY = momentOrdinate(moment(x, length, q, ms, md));
        going = emit(curX, curY, newX, newY);
        curX = newX;
        curY = newY;
        return going;
      });
      if (!going) return false;
      if (w_.hatched) {
        forEachHatch(length, w_, [&](float x) {
          const float xs = abscissa(x, i);
          going = emit(xs, momentAxis, xs, momentOrdinate(moment(x, length, q, ms, md)));
          return going;
        });
        if (!going) return false;
      }
      if (!emit(start, momentAxis, start, momentOrdinate(ms))) return false;
    }
    if (j == 1 && spanOk) start = sink_.roundCoordinate(start);
    if (ok) {
      const float xe = abscissa(length, i);
      if (!emit(xe, momentAxis, xe, momentOrdinate(md))) return false;
    }
    return true;
  }

  bool shearOfSpan(int i, int j, float yV) {
    if (!spanDrawable(beam_, w_, i) || !shearDrawable(beam_, w_, yV, i, j)) return true;
    const float length = beam_.spanLength[i];
    const double q = beam_.q[i][j], ms = beam_.ms[i][j], md = beam_.md[i][j];
    const float start = w_.spanStart[i];
    const double kV = w_.kV;
    const float v0 = single((md - ms) / length + q * length / 2);
    const float vL = single(v0 - q * length);
    const float xe = abscissa(length, i);
    const float y0 = single(yV + v0 * kV), yL = single(yV + vL * kV);
    if (!emit(start, y0, xe, yL)) return false;
    if (w_.hatched) {
      bool going = true;
      forEachHatch(length, w_, [&](float x) {
        const float xs = abscissa(x, i);
        going = emit(xs, yV, xs, single(yV + (v0 - q * x) * kV));
        return going;
      });
      if (!going) return false;
    }
    if (!emit(start, yV, start, y0)) return false;
    return emit(xe, yV, xe, yL);
  }

  const Beam& beam_;
  const DrawingOptions& options_;
  LineSink& sink_;
  Working w_;
};

}  // namespace

void traceDiagrams(const Beam& beam, const DrawingOptions& options, LineSink& sink) {
  Tracer(beam, options, sink).run();
}

std::uint64_t countSegments(const Beam& beam, const DrawingOptions& options) {
  const Working w = workingValues(beam, options);
  if (!axesDrawable(w)) return 0;
  std::uint64_t total = 1;  // the moment axis
  const float yV = shearAxisBeforeRounding(options);
  // The rounding of the writer moves yV by at most half a thousandth: it
  // cannot change whether the shear diagram is drawable.
  const bool shearAxis = w.shear && drawable(yV);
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
