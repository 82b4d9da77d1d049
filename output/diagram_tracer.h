// The diagram geometry over any sink type, from the drawing's plan:
// traceDiagrams drives a LineSink through it, as every drawing writer's
// encoder is driven; a sink of its own type (the picture's extent) is
// driven directly.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "model/records.h"
#include "output/drawing_plan.h"
#include "output/line_sink.h"

namespace travex::diagram {

// The next x of a sequence: the single-precision sum of x and the step or,
// where that sum no longer moves x (spans of hundreds of kilometres, where
// the step is below half the single's spacing), the next single above x:
// the smallest advance that still moves it, so that the sequence keeps its
// density as far as the single allows and goes on to L.
inline float advance(float x, float step) {
  const float next = x + step;
  return next > x ? next : std::nextafter(x, std::numeric_limits<float>::infinity());
}

// The sampling sequence of a span of length L: x = step, then advances of
// step; a sample beyond L is taken at L. It ends past the limit
// L + tolerance, or after a sample at L: on a span of kilometres L + step
// can round to no more than L + tolerance, and the next sum would be taken
// at L again, for ever.
template <typename Visit>
void forEachSample(float length, const Working& w, Visit&& visit) {
  const float step = w.step;
  const float limit = single(static_cast<double>(length) + w.tolerance);  // not below L
  float x = step;
  while (x < length) {
    if (!visit(x)) return;
    x = advance(x, step);
  }
  if (x <= limit) visit(length);  // the last sample, taken at L
}

// The hatch sequence: advances of hatchStep while x <= L, never x = 0. A
// step that is zero, negative or not a number gives no hatch line.
template <typename Visit>
void forEachHatch(float length, const Working& w, Visit&& visit) {
  const float step = w.hatchStep;
  if (!(step > 0)) return;
  for (float x = step; x <= length; x = advance(x, step)) {
    if (!visit(x)) return;
  }
}

// A single is finite unless its exponent bits are all ones.
inline bool finite(float v) { return (std::bit_cast<std::uint32_t>(v) & 0x7f800000u) != 0x7f800000u; }
inline bool allFinite(float a, float b, float c, float d) {
  return finite(a) && finite(b) && finite(c) && finite(d);
}

// The stored single of a coordinate, kept as that single on its way into a
// sink whose line() is inlined into the tracer (any sink type but the
// LineSink interface). With such a sink in the same body, GCC 12 at -O3
// (its block vectorizer) can hand on the double a coordinate was computed
// in instead of the single it was stored as: DxbWriter's real-form tests
// and the checksum run caught it when the DXB encoder was inlined this way.
// A volatile object is stored and read back as what it is, a single, by
// every compiler. A call through the LineSink interface needs no pin: the
// singles are passed as singles.
inline float storedSingle(float v) {
  volatile float stored = v;
  return stored;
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
  MomentCurve(double length, double load, double left, double right, double scale)
      : ms(left), slope((right - left) / length + load * length / 2), q(load), kM(scale) {}
  float moment(double x) const { return single(ms + x * slope - q * (x * x) / 2); }
  float ordinateOf(double m) const { return single(momentAxis - m * kM); }
  float ordinate(double x) const { return ordinateOf(moment(x)); }
  // The abscissa of the parabola's vertex when it lies strictly inside a
  // span of this length, else -1.
  float vertex(float length) const {
    if (q == 0) return -1;
    const float x = single(slope / q);
    return x > 0 && x < length ? x : -1;
  }
};

// The envelope of the moment curves of one span: at every abscissa the
// conditions are sampled at, and at every vertex in `vertices` (sorted,
// strictly inside the span) between them, the largest (upper) or smallest
// moment of all `curves`, as a polyline from the left support. Holds
// nothing per sample; emit(x1, y1, x2, y2) answers false to stop.
template <typename Emit>
bool traceMomentEnvelope(const std::vector<MomentCurve>& curves, const std::vector<float>& vertices, float length,
                         const Working& w, const SpanAbscissa& ax, bool upper, Emit&& emit) {
  auto extreme = [&](float x) {
    float best = curves.front().moment(x);
    for (std::size_t k = 1; k < curves.size(); ++k) {
      const float m = curves[k].moment(x);
      best = upper ? (m > best ? m : best) : (m < best ? m : best);
    }
    return best;
  };
  const MomentCurve& any = curves.front();
  float curX = ax.at(0), curY = any.ordinateOf(extreme(0));
  bool going = true;
  auto point = [&](float x) {
    const float newX = ax.at(x), newY = any.ordinateOf(extreme(x));
    going = emit(curX, curY, newX, newY);
    curX = newX;
    curY = newY;
    return going;
  };
  std::size_t v = 0;
  forEachSample(length, w, [&](float x) {
    for (; v < vertices.size() && vertices[v] < x; ++v)
      if (!point(vertices[v])) return false;
    while (v < vertices.size() && vertices[v] == x) ++v;
    return point(x);
  });
  return going;
}

// One condition's shear line over a span: V0 at the left end, VL at the
// right end, as the shear diagram draws them.
struct ShearLine {
  float v0, vL;
};

// The shear line of a condition with load q and end moments ms, md over a
// span of this length.
inline ShearLine shearLine(float length, double q, double ms, double md) {
  const float v0 = single((md - ms) / length + q * length / 2);
  return {v0, single(v0 - q * length)};
}

// The envelope of the shear lines of one span: the upper (or lower) of
// straight lines is a polyline that bends where two of them cross; it is
// followed from line to line, each crossing found among all conditions.
template <typename Emit>
bool traceShearEnvelope(const std::vector<ShearLine>& lines, float length, const SpanAbscissa& ax, float yV,
                        double kV, bool upper, Emit&& emit) {
  const double sign = upper ? 1 : -1, l = length;
  auto start = [&](const ShearLine& s) { return sign * s.v0; };
  auto slope = [&](const ShearLine& s) { return sign * (static_cast<double>(s.vL) - s.v0) / l; };
  auto shearAt = [&](const ShearLine& s, double x) {
    return x >= l ? static_cast<double>(s.vL) : s.v0 + (static_cast<double>(s.vL) - s.v0) * x / l;
  };
  auto ordinate = [&](double v) { return single(yV + v * kV); };
  std::size_t c = 0;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const double a = start(lines[k]), b = start(lines[c]);
    if (a > b || (a == b && slope(lines[k]) > slope(lines[c]))) c = k;
  }
  double x = 0;
  float curX = ax.at(0), curY = ordinate(shearAt(lines[c], 0));
  for (std::size_t turns = 0; turns <= lines.size(); ++turns) {
    double meet = l;
    std::size_t next = lines.size();
    const double sc = slope(lines[c]);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const double sk = slope(lines[k]);
      if (!(sk > sc)) continue;
      const double t = (start(lines[c]) - start(lines[k])) / (sk - sc);
      if (!(t > x) || t > meet) continue;
      if (t < meet || next == lines.size() || sk > slope(lines[next])) {
        meet = t;
        next = k;
      }
    }
    if (next != lines.size() && meet >= l) next = lines.size();
    const float newX = next == lines.size() ? ax.at(length) : ax.at(single(meet));
    const float newY = ordinate(shearAt(lines[c], next == lines.size() ? l : meet));
    if (!emit(curX, curY, newX, newY)) return false;
    if (next == lines.size()) return true;
    curX = newX;
    curY = newY;
    x = meet;
    c = next;
  }
  return true;
}

// The pieces of a drawing (see Tracer): those of the moment diagram, and
// as many again for the shear diagram when it is wanted (pieces that stay
// empty when its axis cannot be placed).
inline std::size_t momentPieces(const Working& w, bool envelope) {
  const std::size_t diagram = static_cast<std::size_t>(w.spans) * static_cast<std::size_t>(w.conditions);
  return 1 + diagram + (envelope ? 1 : 0);
}

// Streams segments to the sink until it stops; a segment with a
// non-finite coordinate is never passed on. Sink has line(x1, y1, x2, y2)
// and stopped(), and group(part) when it asks for the parts.
//
// The drawing is traced in pieces, in the order they are drawn: the moment
// axis; the moment diagram of each span in each condition (span by span);
// the moment envelope of every span, when drawn; then, with the shear
// diagram, the shear axis, the shear diagram of each span in each condition
// and the shear envelope (plan.pieces in all). Every piece takes what it
// depends on from the plan alone.
template <typename Sink>
class Tracer {
 public:
  Tracer(const DrawingPlan& plan, Sink& sink) : plan_(plan), beam_(plan.beam), w_(plan.working), sink_(sink) {}

  void run() { tracePieces(0, plan_.pieces); }

  // Streams pieces first..last - 1; false once the sink stopped.
  bool tracePieces(std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last; ++k)
      if (!tracePiece(k)) return false;
    return true;
  }

 private:
  [[gnu::always_inline]] bool emit(float x1, float y1, float x2, float y2) {
    if (allFinite(x1, y1, x2, y2)) {
      if constexpr (std::is_same_v<Sink, LineSink>) {
        sink_.line(x1, y1, x2, y2);
      } else {
        sink_.line(storedSingle(x1), storedSingle(y1), storedSingle(x2), storedSingle(y2));
      }
    }
    return !sink_.stopped();
  }

  // Span i's abscissae from its start as written.
  SpanAbscissa abscissae(int i) const { return {w_.kL, plan_.drawnSpanStart[i]}; }

  // Piece k: the pieces of the shear diagram follow those of the moment
  // diagram, in the same order.
  bool tracePiece(std::size_t k) {
    const std::size_t diagram = static_cast<std::size_t>(w_.spans) * static_cast<std::size_t>(w_.conditions);
    const std::size_t moment = momentPieces(w_, plan_.drawn.envelope);
    const bool shear = k >= moment;
    if (shear) k -= moment;
    if (shear && !plan_.shearDiagramDrawn) return true;
    const float yV = shear ? plan_.shearAxis : momentAxis;
    if (k == 0) {
      mark(group::axes);
      // The moment axis comes before any span start is written.
      return emit(shear ? plan_.drawnSpanStart[1] : w_.spanStart[1], yV, w_.beamEnd, yV);
    }
    if (k > diagram) {  // the envelope of every span
      for (int i = 1; i <= w_.spans; ++i)
        if (!(shear ? shearEnvelopeOfSpan(i, yV) : momentEnvelopeOfSpan(i))) return false;
      return true;
    }
    const int i = 1 + static_cast<int>((k - 1) / static_cast<std::size_t>(w_.conditions));
    const int j = 1 + static_cast<int>((k - 1) % static_cast<std::size_t>(w_.conditions));
    return shear ? shearOfSpan(i, j, yV) : momentOfSpan(i, j);
  }

  // Tells a sink that asks for it which part of the drawing follows.
  void mark(int part) {
    if constexpr (requires { sink_.group(part); }) sink_.group(part);
  }

  bool momentEnvelopeOfSpan(int i) {
    if (!plan_.spanDrawn[i]) return true;
    const float length = beam_.spanLength[i];
    curves_.clear();
    vertices_.clear();
    for (int j = 1; j <= w_.conditions; ++j) {
      if (!plan_.momentDrawn[i][j]) continue;
      const MomentCurve curve(length, beam_.q[i][j], beam_.ms[i][j], beam_.md[i][j], w_.kM);
      curves_.push_back(curve);
      if (const float x = curve.vertex(length); x > 0) vertices_.push_back(x);
    }
    if (curves_.empty()) return true;
    std::sort(vertices_.begin(), vertices_.end());
    const SpanAbscissa ax = abscissae(i);
    if (w_.hatched) {
      // The hatching once, under the envelope and before it: from the upper
      // envelope (or the axis) to the lower one (or the axis).
      mark(group::hatching);
      bool going = true;
      const MomentCurve& any = curves_.front();
      forEachHatch(length, w_, [&](float x) {
        float upper = 0, lower = 0;
        for (const MomentCurve& c : curves_) {
          const float m = c.moment(x);
          upper = m > upper ? m : upper;
          lower = m < lower ? m : lower;
        }
        const float xs = ax.at(x);
        going = emit(xs, any.ordinateOf(upper), xs, any.ordinateOf(lower));
        return going;
      });
      if (!going) return false;
    }
    mark(group::envelope);
    auto out = [this](float x1, float y1, float x2, float y2) { return emit(x1, y1, x2, y2); };
    return traceMomentEnvelope(curves_, vertices_, length, w_, ax, true, out) &&
           traceMomentEnvelope(curves_, vertices_, length, w_, ax, false, out);
  }

  bool shearEnvelopeOfSpan(int i, float yV) {
    if (!plan_.spanDrawn[i]) return true;
    const float length = beam_.spanLength[i];
    lines_.clear();
    for (int j = 1; j <= w_.conditions; ++j) {
      if (!plan_.shearDrawn[i][j]) continue;
      lines_.push_back(shearLine(length, beam_.q[i][j], beam_.ms[i][j], beam_.md[i][j]));
    }
    if (lines_.empty()) return true;
    const SpanAbscissa ax = abscissae(i);
    if (w_.hatched) {
      mark(group::hatching);  // the hatching once, under the envelope
      bool going = true;
      const double kV = w_.kV;
      forEachHatch(length, w_, [&](float x) {
        double upper = 0, lower = 0;
        for (const ShearLine& l : lines_) {
          const double v = l.v0 + (static_cast<double>(l.vL) - l.v0) * x / length;
          upper = v > upper ? v : upper;
          lower = v < lower ? v : lower;
        }
        const float xs = ax.at(x);
        going = emit(xs, single(yV + upper * kV), xs, single(yV + lower * kV));
        return going;
      });
      if (!going) return false;
    }
    mark(group::envelope);
    auto out = [this](float x1, float y1, float x2, float y2) { return emit(x1, y1, x2, y2); };
    return traceShearEnvelope(lines_, length, ax, yV, w_.kV, true, out) &&
           traceShearEnvelope(lines_, length, ax, yV, w_.kV, false, out);
  }

  // The first load condition draws its curve, its hatching and its left
  // closing line from the span's start as computed; the writer writes the
  // start there, and everything after starts from it as written.
  bool momentOfSpan(int i, int j) {
    mark(j);
    const bool first = j == 1;
    const bool spanOk = first ? plan_.spanDrawnAsComputed[i] : plan_.spanDrawn[i];
    if (!spanOk || !plan_.momentDrawn[i][j]) return true;
    const float length = beam_.spanLength[i];
    const double md = beam_.md[i][j];
    const MomentCurve curve(length, beam_.q[i][j], beam_.ms[i][j], md, w_.kM);
    const float start = first ? w_.spanStart[i] : plan_.drawnSpanStart[i];
    const SpanAbscissa ax{w_.kL, start};
    const float startY = curve.ordinateOf(curve.ms);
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
    if (w_.hatched && !plan_.drawn.envelope) {  // with the envelope, hatched once under it
      forEachHatch(length, w_, [&](float x) {
        const float xs = ax.at(x);
        going = emit(xs, momentAxis, xs, curve.ordinate(x));
        return going;
      });
      if (!going) return false;
    }
    if (!emit(start, momentAxis, start, startY)) return false;
    const float xe = abscissae(i).at(length);
    return emit(xe, momentAxis, xe, curve.ordinateOf(md));
  }

  bool shearOfSpan(int i, int j, float yV) {
    mark(j);
    if (!plan_.spanDrawn[i] || !plan_.shearDrawn[i][j]) return true;
    const float length = beam_.spanLength[i];
    const double q = beam_.q[i][j];
    const float start = plan_.drawnSpanStart[i];
    const double kV = w_.kV;
    const ShearLine line = shearLine(length, q, beam_.ms[i][j], beam_.md[i][j]);
    const float v0 = line.v0, vL = line.vL;
    const SpanAbscissa ax = abscissae(i);
    const float xe = ax.at(length);
    const float y0 = single(yV + v0 * kV), yL = single(yV + vL * kV);
    if (!emit(start, y0, xe, yL)) return false;
    if (w_.hatched && !plan_.drawn.envelope) {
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

  const DrawingPlan& plan_;
  const Beam& beam_;
  const Working& w_;
  Sink& sink_;
  // The envelope's room: one entry per load condition, never per sample.
  std::vector<MomentCurve> curves_;
  std::vector<float> vertices_;
  std::vector<ShearLine> lines_;
};

// The segments of the diagrams into a sink of any type.
template <typename Sink>
void trace(const DrawingPlan& plan, Sink& sink) {
  Tracer<Sink>(plan, sink).run();
}

}  // namespace travex::diagram
