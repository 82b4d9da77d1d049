/*
 * Compares given end moments with what statics and continuity demand at each support, and words
 * the differences in Italian. checkMoments walks the supports from left to right, first comparing
 * the two moments that meet there, then the typed moment with the wanted one. findingText turns
 * one finding into a line and needs the same beam, because the names of supports and reasons come
 * from its end kinds.
 */
#include "solver/moment_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace travex {

std::vector<MomentFinding> checkMoments(const ContinuousBeam& beam, int condition, const SpanLoads& q,
                                        const SpanTable<double>& ms, const SpanTable<double>& md) {
  const int n = beam.spanCount;
  const SpanTable<double>& L = beam.length;
  double largest = 0;
  for (int i = 1; i <= n; ++i) {
    const SpanStatics statics = spanStatics(L[i], q[i], ms[i], md[i]);
    // The span moment counts too, so a simple span with zero end moments still sets a meaningful
    // scale.
    largest = std::max({largest, std::fabs(ms[i]), std::fabs(md[i]), std::fabs(statics.largestMoment)});
  }
  // With a largest moment of 45000 the limit is 450; with 50 it would be 0.5, so the floor of 1
  // applies.
  const double threshold = std::max(0.01 * largest, 1.0);
  // The span's flexibility. The division relies on a solvable beam.
  auto f = [&](int i) { return L[i] / beam.stiffness[i]; };
  auto cantileverRoot = [&](int i) { return -q[i] * L[i] * L[i] / 2; };

  std::vector<MomentFinding> findings;
  for (int j = 0; j <= n; ++j) {
    if (j > 0 && j < n && std::fabs(md[j] - ms[j + 1]) > threshold)
      findings.push_back({MomentFinding::Kind::unequal, condition, j, md[j], ms[j + 1]});
    // The moment typed at the support and the one its equation wants.
    double typed = 0, wanted = 0;
    // Cantilever roots come before the ends, because in a one-span cantilever the root is also
    // support 0 or n. The overhang's own side is taken as typed; the neighbour's side is covered
    // by the comparison above.
    if (beam.left == EndKind::free && j == 1) {
      typed = md[1], wanted = cantileverRoot(1);
    } else if (beam.right == EndKind::free && j == n - 1) {
      typed = ms[n], wanted = cantileverRoot(n);
    } else if (j == 0) {
      typed = ms[1];
      // Zero rotation means 2 MS + MD = -qL^2/4, with the stiffness cancelling out. For 2000 kg/m,
      // 6 m and MD = -6000 this wants -6000. At other end kinds wanted stays 0.
      if (beam.left == EndKind::fixed) wanted = (-q[1] * L[1] * L[1] / 4 - md[1]) / 2;
    } else if (j == n) {
      typed = md[n];
      if (beam.right == EndKind::fixed) wanted = (-q[n] * L[n] * L[n] / 4 - ms[n]) / 2;
    } else {
      // f_j (MS_j + 2 MD_j) + f_j+1 (2 MS_j+1 + MD_j+1) = -(q L^2 f)_j / 4 - (q L^2 f)_j+1 / 4
      const double fl = f(j), fr = f(j + 1);
      const double load = -(q[j] * L[j] * L[j] * fl + q[j + 1] * L[j + 1] * L[j + 1] * fr) / 4;
      // The weighted mean is the single moment that leaves the equation's left side unchanged:
      // flexibilities 5 and 6 with -100 and -122 give -112.
      typed = (fl * md[j] + fr * ms[j + 1]) / (fl + fr);
      wanted = (load - fl * ms[j] - fr * md[j + 1]) / (2 * (fl + fr));
    }
    if (std::fabs(typed - wanted) > threshold)
      findings.push_back({MomentFinding::Kind::equation, condition, j, typed, wanted, j > 0 && j < n && md[j] != ms[j + 1]});
  }
  return findings;
}

namespace {

// Texts number supports from 1, so index 2 reads "appoggio 3". For interior supports kind holds
// the right end's value and must not be used without end.
std::string supportName(const ContinuousBeam& beam, int j) {
  const bool end = j == 0 || j == beam.spanCount;
  const EndKind kind = j == 0 ? beam.left : beam.right;
  const std::string side = j == 0 ? " sinistro" : " destro";
  if (end && kind == EndKind::fixed) return "incastro" + side;
  if (end && kind == EndKind::free) return "estremo libero" + side;
  return "appoggio " + std::to_string(j + 1);
}

// What makes the moment wanted at support j.
std::string reasonName(const ContinuousBeam& beam, int j) {
  const int n = beam.spanCount;
  // Same order as in checkMoments, so the reason named is the one that produced the wanted moment.
  if ((beam.left == EndKind::free && j == 1) || (beam.right == EndKind::free && j == n - 1))
    return "la statica dello sbalzo";
  if (j == 0 || j == n) {
    const EndKind kind = j == 0 ? beam.left : beam.right;
    if (kind == EndKind::fixed) return "la rotazione nulla dell'incastro";
    return kind == EndKind::free ? "l'estremo libero" : "l'estremo appoggiato";
  }
  return "l'equazione dei tre momenti";
}

std::string momentText(double m) {
  const double whole = std::round(m);
  // Also catches negative zero, which would print as "-0".
  if (whole == 0) return "0";
  // The largest double has 309 digits before the point, so every finite value fits with sign and
  // terminator.
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", whole);
  return text;
}

}  // namespace

std::string findingText(const ContinuousBeam& beam, const MomentFinding& finding) {
  const int j = finding.support;
  std::string text = "cc " + std::to_string(finding.condition) + ", " + supportName(beam, j) + ": ";
  if (finding.kind == MomentFinding::Kind::unequal) {
    return text + "MD della campata " + std::to_string(j) + " = " + momentText(finding.typed) +
           " kgm, MS della campata " + std::to_string(j + 1) + " = " + momentText(finding.other) + " kgm";
  }
  const bool averaged = j > 0 && j < beam.spanCount && finding.averaged;
  return text + (averaged ? "momento battuto (media di MD e MS) " : "momento battuto ") + momentText(finding.typed) +
         " kgm, per " + reasonName(beam, j) + " " + momentText(finding.other) + " kgm";
}

}  // namespace travex
