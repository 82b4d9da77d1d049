#include "output/beam_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "output/diagram_tracer.h"
#include "solver/beam_solver.h"

namespace travex {

namespace {

using diagram::MomentCurve;
using diagram::single;

// Keeps the larger (or, with `smaller`, the smaller) value; a tie keeps the
// earlier, lower condition.
void keep(ConditionValue& best, float value, int condition, bool smaller) {
  if (!best.present() || (smaller ? value < best.value : value > best.value)) best = {value, condition};
}

void keepLarger(ConditionValue& best, float value, int condition) {
  if (!best.present() || std::fabs(value) > std::fabs(best.value)) best = {value, condition};
}

// The moment in double from the same single inputs, for the zero tests.
struct ExactMoment {
  double ms, slope, q;
  double at(double x) const { return ms + x * slope - q * x * x / 2; }
};

// The roots of M(x) = 0 strictly inside (0, L).
void rootsInside(const ExactMoment& m, double length, std::vector<double>& roots) {
  const double a = -m.q / 2, b = m.slope, c = m.ms;
  auto add = [&](double r) {
    if (std::isfinite(r) && r > 0 && r < length) roots.push_back(r);
  };
  if (a == 0) {
    if (b != 0) add(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double s = std::sqrt(disc);
  // The stable pair of roots.
  const double t = -(b + std::copysign(s, b)) / 2;
  if (t != 0) {
    add(t / a);
    add(c / t);
  } else {
    add(0);
  }
}

// Where the upper (or lower) envelope of the moments is zero: a root of one
// condition's moment where no other condition lies beyond zero.
std::vector<float> envelopeZeros(const std::vector<ExactMoment>& moments, double length, bool upper) {
  std::vector<double> roots;
  double magnitude = 0;
  for (const ExactMoment& m : moments) {
    rootsInside(m, length, roots);
    magnitude = std::max({magnitude, std::fabs(m.ms), std::fabs(m.at(length)), std::fabs(m.at(length / 2))});
  }
  const double tolerance = magnitude * 1e-9;
  std::sort(roots.begin(), roots.end());
  std::vector<float> zeros;
  // Two zeros closer than half a centimetre of beam are one point on paper.
  constexpr double apart = 0.005;
  for (double r : roots) {
    if (r < apart || r > length - apart) continue;
    bool onEnvelope = true;
    for (const ExactMoment& m : moments) {
      const double v = m.at(r);
      if (upper ? v > tolerance : v < -tolerance) {
        onEnvelope = false;
        break;
      }
    }
    if (onEnvelope && (zeros.empty() || r - zeros.back() >= apart)) zeros.push_back(single(r));
  }
  return zeros;
}

// The highest value of the lower envelope of the moments over the span,
// where it lies and the condition that gives it, when the envelope stays
// below zero over the whole span; condition 0 otherwise. The minimum of
// parabolas is highest at an end, at a vertex of one of them or where two
// of them cross: each such abscissa is tried.
void leastHogging(const std::vector<ExactMoment>& moments, const std::vector<int>& conditions, double length,
                  SpanValues& s) {
  auto lowest = [&](double x, int& condition) {
    double best = moments.front().at(x);
    condition = conditions.front();
    for (std::size_t k = 1; k < moments.size(); ++k) {
      const double v = moments[k].at(x);
      if (v < best) best = v, condition = conditions[k];
    }
    return best;
  };
  std::vector<double> candidates{0, length};
  for (std::size_t a = 0; a < moments.size(); ++a) {
    if (moments[a].q != 0) {
      const double vertex = moments[a].slope / moments[a].q;
      if (vertex > 0 && vertex < length) candidates.push_back(vertex);
    }
    for (std::size_t b = a + 1; b < moments.size(); ++b) {
      const ExactMoment difference{moments[a].ms - moments[b].ms, moments[a].slope - moments[b].slope,
                                   moments[a].q - moments[b].q};
      rootsInside(difference, length, candidates);
    }
  }
  int condition = 0;
  if (!(lowest(0, condition) < 0) || !(lowest(length, condition) < 0) || !(lowest(length / 2, condition) < 0)) return;
  double best = -std::numeric_limits<double>::infinity(), bestAt = 0;
  int bestCondition = 0;
  for (double x : candidates) {
    const double v = lowest(x, condition);
    if (!(v < 0)) return;  // the envelope reaches zero: it has a zero point instead
    if (v > best || (v == best && x < bestAt)) best = v, bestAt = x, bestCondition = condition;
  }
  s.leastHog = {single(best), bestCondition};
  s.leastHogAt = single(bestAt);
}

}  // namespace

float momentVertex(const Beam& beam, int i, int j) {
  const float length = beam.spanLength[i];
  return MomentCurve(length, beam.q[i][j], beam.ms[i][j], beam.md[i][j], 1).vertex(length);
}

ConditionSpanValues conditionSpanValues(const DrawingPlan& plan, int i, int j) {
  const Beam& beam = plan.beam;
  const float length = beam.spanLength[i];
  const float q = beam.q[i][j], ms = beam.ms[i][j], md = beam.md[i][j];
  const MomentCurve curve(length, q, ms, md, plan.working.kM);
  ConditionSpanValues c;
  c.largest = curve.moment(0);
  if (const float end = curve.moment(length); end > c.largest) c.largest = end, c.largestAt = length;
  if (q > 0) {
    if (const float x = curve.vertex(length); x > 0) {
      if (const float top = curve.moment(x); top > c.largest) c.largest = top, c.largestAt = x;
    }
  }
  const diagram::ShearLine shear = diagram::shearLine(length, q, ms, md);
  c.shearLeft = shear.v0;
  c.shearRight = shear.vL;
  return c;
}

std::vector<SpanValues> beamValues(const DrawingPlan& plan) {
  const Beam& beam = plan.beam;
  const diagram::Working& w = plan.working;
  std::vector<SpanValues> spans(static_cast<std::size_t>(w.spans) + 1);
  std::vector<ExactMoment> moments;
  std::vector<int> conditions;
  for (int i = 1; i <= w.spans; ++i) {
    if (!plan.spanDrawnAsComputed[i]) continue;
    SpanValues& s = spans[static_cast<std::size_t>(i)];
    const float length = beam.spanLength[i];
    moments.clear();
    conditions.clear();
    s.freeLeft = i == 1;
    s.freeRight = i == w.spans;
    for (int j = 1; j <= w.conditions; ++j) {
      if (!plan.momentDrawn[i][j]) continue;
      const float ms = beam.ms[i][j], md = beam.md[i][j];
      const ConditionSpanValues c = conditionSpanValues(plan, i, j);
      if (c.largest > 0 && (!s.sag.present() || c.largest > s.sag.value)) {
        s.sag = {c.largest, j};
        s.sagAt = c.largestAt;
      }
      if (ms < 0) keep(s.hogLeft, ms, j, true);
      if (md < 0) keep(s.hogRight, md, j, true);
      if (ms > 0) keep(s.sagLeft, ms, j, false);
      if (md > 0) keep(s.sagRight, md, j, false);
      keepLarger(s.shearLeft, c.shearLeft, j);
      keepLarger(s.shearRight, c.shearRight, j);
      const MomentCurve curve(length, beam.q[i][j], ms, md, w.kM);
      // A free end carries neither moment nor shear (under half a unit).
      s.freeLeft = s.freeLeft && std::fabs(ms) < 0.5f && std::fabs(c.shearLeft) < 0.5f;
      s.freeRight = s.freeRight && std::fabs(md) < 0.5f && std::fabs(c.shearRight) < 0.5f;
      // An interior minimum below zero and below both ends: a lifting load.
      constexpr float awayFromSupports = 0.005f;
      if (beam.q[i][j] < 0) {
        if (const float x = curve.vertex(length); x > awayFromSupports && x < length - awayFromSupports) {
          const float bottom = curve.moment(x);
          if (bottom < 0 && bottom < ms && bottom < md && (!s.uplift.present() || bottom < s.uplift.value)) {
            s.uplift = {bottom, j};
            s.upliftAt = x;
          }
        }
      }
      moments.push_back({curve.ms, curve.slope, curve.q});
      conditions.push_back(j);
    }
    if (moments.empty()) s.freeLeft = s.freeRight = false;
    if (!moments.empty()) {
      s.upperZeros = envelopeZeros(moments, length, true);
      s.lowerZeros = envelopeZeros(moments, length, false);
      if (s.lowerZeros.empty()) leastHogging(moments, conditions, length, s);
    }
  }
  return spans;
}

std::vector<SupportReaction> reactionValues(const DrawingPlan& plan) {
  const diagram::Working& w = plan.working;
  std::vector<SupportReaction> supports(static_cast<std::size_t>(w.spans) + 2);
  std::vector<bool> drawn;
  for (int j = 1; j <= w.conditions; ++j) {
    const std::vector<float> r = conditionReactionValues(plan, j, drawn);
    for (int support = 1; support <= w.spans + 1; ++support) {
      if (!drawn[static_cast<std::size_t>(support)]) continue;  // no number, or past a single
      const float value = r[static_cast<std::size_t>(support)];
      SupportReaction& s = supports[static_cast<std::size_t>(support)];
      keep(s.largest, value, j, false);
      if (value < 0) keep(s.smallest, value, j, true);
    }
  }
  for (int end : {1, w.spans + 1}) {
    SupportReaction& s = supports[static_cast<std::size_t>(end)];
    const bool carries = (s.largest.present() && std::fabs(s.largest.value) >= 0.5f) ||
                         (s.smallest.present() && s.smallest.value <= -0.5f);
    if (!carries) s = {};
  }
  return supports;
}

std::vector<float> conditionReactionValues(const DrawingPlan& plan, int j, std::vector<bool>& drawn) {
  const int spans = plan.working.spans;
  std::vector<float> values(static_cast<std::size_t>(spans) + 2, 0.0f);
  drawn.assign(values.size(), false);
  const SupportTable r = conditionReactions(plan.beam, j);
  for (int support = 1; support <= spans + 1; ++support) {
    const double value = r[static_cast<std::size_t>(support - 1)];
    if (!diagram::drawable(value)) continue;
    values[static_cast<std::size_t>(support)] = single(value);
    drawn[static_cast<std::size_t>(support)] = true;
  }
  return values;
}

}  // namespace travex
