// The diagram geometry: the sampling and hatch sequences and the tracer
// that streams the segments to a LineSink. Every segment reaches the
// writer's encoder through the LineSink interface, its four coordinates
// passed as the singles they were stored as.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/records.h"
#include "output/line_sink.h"

namespace travex::diagram {

// Expressions are formed in double and stored as single wherever a value is
// held: exactly the values named below are floats.
inline float single(double v) { return static_cast<float>(v); }

inline constexpr float momentAxis = 50;  // yM

// A value beyond this (in drawing units, kgm or kg) is taken as not drawable:
// it keeps every stored value and every coordinate far from the single's
// overflow, so that no segment ever holds a non-finite coordinate.
inline constexpr double drawableLimit = 1e30;

inline bool drawable(double v) { return std::isfinite(v) && std::fabs(v) <= drawableLimit; }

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

Working workingValues(const Beam& beam, const DrawingOptions& options);

// Whether a span can be drawn at all: a finite, non-zero length and finite
// abscissae within reach.
bool spanDrawable(const Beam& beam, const Working& w, int i);
// Whether the moment diagram of span i in condition j stays finite
// throughout: every coordinate it can produce is bounded.
bool momentDrawable(const Beam& beam, const Working& w, int i, int j);
bool shearDrawable(const Beam& beam, const Working& w, float yV, int i, int j);
inline bool axesDrawable(const Working& w) { return w.spans > 0 && drawable(w.beamEnd); }

// The shear axis ordinate as computed, before the writer's rounding.
inline float shearAxisBeforeRounding(const DrawingOptions& options) {
  return single(50 - static_cast<double>(options.axisDistance));
}

// The sampling sequence of a span of length L: x = step, then sums of step
// in single precision; a sample beyond L is taken at L. It ends past the
// limit L + tolerance, or as soon as a sum no longer advances x, or after a
// sample at L: on a span of kilometres L + step can round to no more than
// L + tolerance, and the next sum would be taken at L again, for ever.
template <typename Visit>
void forEachSample(float length, const Working& w, Visit&& visit) {
  const float step = w.step;
  const float limit = single(static_cast<double>(length) + w.tolerance);  // not below L
  float x = step;
  while (x < length) {
    if (!visit(x)) return;
    const float next = x + step;
    if (!(next > x)) return;
    x = next;
  }
  if (x <= limit) visit(length);  // the last sample, taken at L
}

// The hatch sequence: sums of hatchStep while x <= L, never x = 0. It ends
// as soon as a sum does not move x forward, toward L (a step of zero, a
// negative step, or one too small to change x).
template <typename Visit>
void forEachHatch(float length, const Working& w, Visit&& visit) {
  const float step = w.hatchStep;
  float previous = 0;
  float x = step;
  while (x > previous && x <= length) {
    if (!visit(x)) return;
    previous = x;
    x = x + step;
  }
}

// A single is finite unless its exponent bits are all ones.
inline bool finite(float v) { return (std::bit_cast<std::uint32_t>(v) & 0x7f800000u) != 0x7f800000u; }
inline bool allFinite(float a, float b, float c, float d) {
  return finite(a) & finite(b) & finite(c) & finite(d);
}

// The abscissa of x metres into a span starting at `start`.
struct SpanAbscissa {
  double kL, start;
  float at(float x) const { return single(kL * x * 100 + start); }
};

// M(x) = MS + x ((MD - MS) / L + Q L / 2) - Q x^2 / 2, stored as a single,
// and its ordinate on the moment axis.
struct MomentCurve {
  double ms, slope, q, kM;
  MomentCurve(double length, double q, double ms, double md, double kM)
      : ms(ms), slope((md - ms) / length + q * length / 2), q(q), kM(kM) {}
  float moment(double x) const { return single(ms + x * slope - q * (x * x) / 2); }
  float ordinateOf(double m) const { return single(momentAxis - m * kM); }
  float ordinate(double x) const { return ordinateOf(moment(x)); }
};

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
  [[gnu::always_inline]] bool emit(float x1, float y1, float x2, float y2) {
    if (allFinite(x1, y1, x2, y2)) {
      sink_.line(x1, y1, x2, y2);
    }
    return !sink_.stopped();
  }

  SpanAbscissa abscissae(int i) const { return {w_.kL, w_.spanStart[i]}; }

  bool momentOfSpan(int i, int j) {
    const bool spanOk = spanDrawable(beam_, w_, i);
    const bool ok = spanOk && momentDrawable(beam_, w_, i, j);
    const float length = beam_.spanLength[i];
    const double md = beam_.md[i][j];
    const MomentCurve curve(length, beam_.q[i][j], beam_.ms[i][j], md, w_.kM);
    if (ok) {
      const SpanAbscissa ax = abscissae(i);
      const float start = w_.spanStart[i], startY = curve.ordinateOf(curve.ms);
      float curX = start, curY = startY;
      bool going = true;
      forEachSample(length, w_, [&](float x) {
        const float newX = ax.at(x);
        const float newY = curve.ordinate(x);
        going = emit(curX, curY, newX, newY);
        curX = newX;
        curY = newY;
        return going;
      });
      if (!going) return false;
      if (w_.hatched) {
        forEachHatch(length, w_, [&](float x) {
          const float xs = ax.at(x);
          going = emit(xs, momentAxis, xs, curve.ordinate(x));
          return going;
        });
        if (!going) return false;
      }
      if (!emit(start, momentAxis, start, startY)) return false;
    }
    float& start = w_.spanStart[i];
    if (j == 1 && spanOk) start = sink_.roundCoordinate(start);
    if (ok) {
      const float xe = abscissae(i).at(length);
      if (!emit(xe, momentAxis, xe, curve.ordinateOf(md))) return false;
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
    const SpanAbscissa ax = abscissae(i);
    const float xe = ax.at(length);
    const float y0 = single(yV + v0 * kV), yL = single(yV + vL * kV);
    if (!emit(start, y0, xe, yL)) return false;
    if (w_.hatched) {
      bool going = true;
      forEachHatch(length, w_, [&](float x) {
        const float xs = ax.at(x);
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

// The segments of the diagrams into the sink.
inline void trace(const Beam& beam, const DrawingOptions& options, LineSink& sink) {
  Tracer(beam, options, sink).run();
}

}  // namespace travex::diagram
