/*
 * Finds the support moments of a continuous beam by solving one equation per support, and from end
 * moments derives shears, the largest span moment and reactions. A beam must pass unsolvableReason
 * before supportMoments, which divides by stiffnesses and pivots without testing them. The moments
 * are linear in the loads, so momentInfluence gets its table by solving again for a unit load on
 * each span. supportReactions adds up the end shears from spanStatics. For output, roundedWhole
 * comes first and wholeText writes the single it returns.
 */
#include "solver/continuous_beam.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace travex {

// The text must be exactly one character: an empty one, or a letter followed by a blank, gives
// nothing.
std::optional<EndKind> endKindOf(std::string_view typed) {
  if (typed.size() != 1) return std::nullopt;
  switch (typed[0]) {
    case 'A': case 'a': return EndKind::pinned;
    case 'I': case 'i': return EndKind::fixed;
    case 'S': case 's': return EndKind::free;
    default: return std::nullopt;
  }
}

std::string unsolvableReason(const ContinuousBeam& beam) {
  const int n = beam.spanCount;
  // Comes first because the loop below indexes the tables up to n.
  if (n < 1 || n > maxSpans) return "il numero delle campate deve essere da 1 a 19";
  for (int i = 1; i <= n; ++i) {
    if (!(beam.length[i] > 0) || !std::isfinite(beam.length[i]))
      return "la luce della campata " + std::to_string(i) + " deve essere maggiore di zero";
    if (!(beam.stiffness[i] > 0) || !std::isfinite(beam.stiffness[i]))
      return "la rigidezza della campata " + std::to_string(i) + " deve essere maggiore di zero";
  }
  const bool leftFree = beam.left == EndKind::free, rightFree = beam.right == EndKind::free;
  const std::string mechanism = "la trave e' labile (un meccanismo): ";
  // This must stay ahead of the next test, which a span free at both ends would also meet.
  if (n == 1 && leftFree && rightFree) return mechanism + "una campata libera ai due estremi";
  if (n == 1 && (leftFree || rightFree) && beam.left != EndKind::fixed && beam.right != EndKind::fixed)
    return mechanism + "una campata a sbalzo non incastrata all'altro estremo";
  if (n == 2 && leftFree && rightFree) return mechanism + "due sbalzi su un solo appoggio";
  return "";
}

bool isCantilever(const ContinuousBeam& beam, int span) {
  return (span == 1 && beam.left == EndKind::free) || (span == beam.spanCount && beam.right == EndKind::free);
}

// The root of a cantilever counts here too, either as an interior support or as the fixed end of a
// single span.
bool carriesMoment(const ContinuousBeam& beam, int support) {
  if (support > 0 && support < beam.spanCount) return true;
  if (support == 0) return beam.left == EndKind::fixed;
  return support == beam.spanCount && beam.right == EndKind::fixed;
}

SupportTable supportMoments(const ContinuousBeam& beam, const SpanLoads& q) {
  // One equation per support j = 0..n, a[j] M[j-1] + b[j] M[j] + c[j] M[j+1]
  // = d[j], where f = L / stiffness is the span's flexibility. At an interior
  // support the rotations of its two spans agree (three moments); at a fixed
  // end the rotation is zero; a pinned or free end carries no moment, and the
  // root of a cantilever the cantilever's own -qL^2/2.
  const int n = beam.spanCount;
  SupportTable a{}, b{}, c{}, d{};
  auto flexibility = [&](int i) { return beam.length[i] / beam.stiffness[i]; };
  auto loadTerm = [&](int i) { return q[i] * beam.length[i] * beam.length[i] * flexibility(i) / 4; };
  for (int j = 0; j <= n; ++j) {
    // With b = 1 and the rest zero the row reads M = 0, which is what a pinned or free end needs;
    // the other cases overwrite it.
    b[j] = 1;
    const bool leftRoot = beam.left == EndKind::free && j == 1;
    const bool rightRoot = beam.right == EndKind::free && j == n - 1;
    // The root tests come before the end tests: in a single span free at the left and fixed at the
    // right, support 1 is both root and last support, and must take -qL^2/2 rather than the
    // fixed-end row.
    if (leftRoot) {
      d[j] = -q[1] * beam.length[1] * beam.length[1] / 2;
    } else if (rightRoot) {
      d[j] = -q[n] * beam.length[n] * beam.length[n] / 2;
    } else if (j == 0) {
      if (beam.left == EndKind::fixed) {
        b[j] = 2 * flexibility(1), c[j] = flexibility(1), d[j] = -loadTerm(1);
      }
    } else if (j == n) {
      if (beam.right == EndKind::fixed) {
        a[j] = flexibility(n), b[j] = 2 * flexibility(n), d[j] = -loadTerm(n);
      }
    } else {
      a[j] = flexibility(j), c[j] = flexibility(j + 1);
      b[j] = 2 * (a[j] + c[j]);
      // Three spans of 6 m, stiffness 1, under 1000 kg/m: each load term is 1000 * 36 * 6 / 4 =
      // 54000, so support 1 gives 24 M1 + 6 M2 = -108000, met by M1 = M2 = -3600.
      d[j] = -(loadTerm(j) + loadTerm(j + 1));
    }
  }
  // Every row is strictly diagonally dominant: elimination without pivots.
  for (int j = 1; j <= n; ++j) {
    const double factor = a[j] / b[j - 1];
    b[j] -= factor * c[j - 1];
    d[j] -= factor * d[j - 1];
  }
  SupportTable moment{};
  moment[n] = d[n] / b[n];
  // Runs from right to left, since each row still holds the moment of the support to its right.
  for (int j = n - 1; j >= 0; --j) moment[j] = (d[j] - c[j] * moment[j + 1]) / b[j];
  return moment;
}

InfluenceTable momentInfluence(const ContinuousBeam& beam) {
  InfluenceTable influence{};
  for (int s = 1; s <= beam.spanCount; ++s) {
    SpanLoads unit{};
    unit[s] = 1;
    // The moment at support j under loads q is then the sum of q[s] * influence[s][j] over the
    // spans.
    influence[s] = supportMoments(beam, unit);
  }
  return influence;
}

SpanStatics spanStatics(double length, double q, double ms, double md) {
  SpanStatics statics;
  statics.leftShear = (md - ms) / length + q * length / 2;
  statics.rightShear = statics.leftShear - q * length;
  statics.largestMoment = ms, statics.largestAt = 0;
  if (md > statics.largestMoment) statics.largestMoment = md, statics.largestAt = length;
  // Only a downward load bends the moment curve to a peak inside the span, where the shear is
  // zero; otherwise the larger end governs. For 6 m, q = 1000, ms = 0 and md = -3600, the left
  // shear is 2400, x = 2.4 and the peak 2880.
  if (q > 0) {
    const double x = statics.leftShear / q;
    if (x > 0 && x < length) {
      const double m = ms + statics.leftShear * x - q * x * x / 2;
      if (m > statics.largestMoment) statics.largestMoment = m, statics.largestAt = x;
    }
  }
  return statics;
}

SupportTable supportReactions(int spanCount, const SpanTable<double>& length, const SpanLoads& q,
                              const SpanTable<double>& ms, const SpanTable<double>& md) {
  SupportTable reaction{};
  for (int i = 1; i <= spanCount; ++i) {
    const SpanStatics statics = spanStatics(length[i], q[i], ms[i], md[i]);
    // Each span adds its qL in all to its two supports, so the reactions sum to the total load.
    reaction[i - 1] += statics.leftShear;
    reaction[i] -= statics.rightShear;
  }
  return reaction;
}

float roundedWhole(double value) {
  const double whole = std::round(value);  // halves away from zero
  // Also turns the negative zero that -0.4 rounds to into a plain zero.
  if (whole == 0) return 0.0f;
  // Tested before the cast, because converting a double beyond the range of a single is undefined.
  constexpr double largest = std::numeric_limits<float>::max();
  if (std::fabs(whole) > largest) return whole < 0 ? -std::numeric_limits<float>::infinity()
                                                   : std::numeric_limits<float>::infinity();
  return static_cast<float>(whole);
}

std::string wholeText(float rounded) {
  if (rounded == 0) return "0";
  char text[64];
  // Every moment the solver writes is below 1e15, well within a long long.
  if (std::fabs(rounded) < 9e18f) {
    const auto result = std::to_chars(text, text + sizeof text, static_cast<long long>(rounded));
    return std::string(text, result.ptr);
  }
  // Reached by singles too large for a long long and by infinities; the largest finite single has
  // 39 digits and fits the buffer.
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(rounded));
  return text;
}

}  // namespace travex
