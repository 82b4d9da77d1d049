/*
 * Judges whether a beam's drawing stays within the largest writable coordinate, without drawing
 * it. Upper bounds of moment and shear are multiplied by the scale factors and added to the
 * distance of their axis from 0. The search takes the spans first, then the shear axis, then the
 * diagrams, and returns at the first part that fails.
 */
#include "model/drawing_limits.h"

#include <algorithm>

namespace travex::drawingLimits {

// The cap is applied in double before the cast, since converting a value too large for int is
// undefined; infinity gives `most`, and 2.5 gives 3.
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

// Sums the absolute terms of M(x) = ms + x((md - ms)/L + qL/2) - qx²/2 at x = L + 0.1; the length
// must not be 0. For L 5, q 800, ms 0, md -250: 5.1 x 2050 + 800 x 5.1²/2 = 20859.
double momentBound(double length, double q, double ms, double md) {
  const double reach = std::fabs(length) + 0.1;
  return std::fabs(ms) + reach * (std::fabs(md - ms) / std::fabs(length) + std::fabs(q * length) / 2) +
         std::fabs(q) * reach * reach / 2;
}

// From V(x) = (md - ms)/L + qL/2 - qx: the half qL and the whole one reached at x = L make the
// 1.5, and the step past the end adds 0.1 q.
double shearBound(double length, double q, double ms, double md) {
  return std::fabs(md - ms) / std::fabs(length) + std::fabs(q * length) * 1.5 + std::fabs(q) * 0.1;
}

bool spanWritable(double length, float kL, float step, float start) {
  if (!singleHolds(length) || length == 0 || !singleHolds(kL) || !coordinateWritable(start)) return false;
  const double reach = std::fabs(length) + step;
  return coordinateWritable(std::fabs(kL) * reach * 100 + std::fabs(start));
}

namespace {

bool loadsHeld(double q, double ms, double md) { return singleHolds(q) && singleHolds(ms) && singleHolds(md); }

constexpr float momentAxis = 50;  // the moment axis's ordinate

}  // namespace

bool momentWritable(double length, double q, double ms, double md, float kM) {
  if (!loadsHeld(q, ms, md) || !singleHolds(kM)) return false;
  const double bound = momentBound(length, q, ms, md);
  // The bound must fit a single whatever the scale: q 1E+38 over 5 m gives some 2.6E+39 and is
  // refused.
  return singleHolds(bound) && coordinateWritable(momentAxis + bound * std::fabs(kM));
}

bool shearWritable(double length, double q, double ms, double md, float kV, float yV) {
  if (!loadsHeld(q, ms, md) || !singleHolds(kV) || !coordinateWritable(yV)) return false;
  const double bound = shearBound(length, q, ms, md);
  return singleHolds(bound) && coordinateWritable(std::fabs(yV) + bound * std::fabs(kV));
}

UnwritablePart firstUnwritablePart(const Beam& beam, const DrawingOptions& options) {
  using Kind = UnwritablePart::Kind;
  const int spans = wholeCount(beam.spanCount, maxSpans);
  const int conditions = wholeCount(beam.conditionCount, maxConditions);
  const bool shear = options.shearWanted == "S";
  const float kM = 1.0f / options.momentScale;
  // Without the shear diagram its scale may be 0, so it is not divided by.
  const float kV = shear ? 1.0f / options.shearScale : 0.0f;
  const float kL = 1.0f / options.lengthScale;
  const float step = samplingStep(options.lengthScale);
  float start = 0;
  // This pass comes before the diagrams because it refuses a length of 0, by which both bounds
  // divide.
  for (int i = 1; i <= spans; ++i) {
    if (!spanWritable(beam.spanLength[i], kL, step, start)) return {Kind::span, i, 0};
    start = nextSpanStart(start, beam.spanLength[i], kL);
  }
  // Each start is judged on entering its span; the last end opens no span, so it is judged here.
  if (spans > 0 && !coordinateWritable(start)) return {Kind::span, spans, 0};  // the beam's end
  const float yV = static_cast<float>(50 - static_cast<double>(options.axisDistance));
  if (shear && !coordinateWritable(yV)) return {Kind::shearAxis, 0, 0};
  for (int i = 1; i <= spans; ++i) {
    for (int j = 1; j <= conditions; ++j) {
      const double length = beam.spanLength[i], q = beam.q[i][j], ms = beam.ms[i][j], md = beam.md[i][j];
      if (!momentWritable(length, q, ms, md, kM)) return {Kind::moment, i, j};
      if (shear && !shearWritable(length, q, ms, md, kV, yV)) return {Kind::shear, i, j};
    }
  }
  return {};
}

}  // namespace travex::drawingLimits
