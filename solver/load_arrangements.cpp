#include "solver/load_arrangements.h"

#include <algorithm>
#include <cmath>

namespace travex {
namespace {

// The loads of an arrangement.
LoadArrangement arranged(int n, const ArrangementLoads& loads, const SpanTable<bool>& loaded) {
  LoadArrangement arrangement;
  for (int s = 1; s <= n; ++s) {
    const double extra = loads.variableFactor * loads.variable[s];
    // A span whose variable load adds nothing is never counted as loaded.
    arrangement.loaded[s] = loaded[s] && extra != 0;
    arrangement.q[s] = loads.permanentFactor * loads.permanent[s] + (arrangement.loaded[s] ? extra : 0);
  }
  return arrangement;
}

// The moment in span i at t = x / L (0..1) under a unit load on span s.
double spanInfluence(const ContinuousBeam& beam, const InfluenceTable& influence, int i, int s, double t) {
  const double L = beam.length[i];
  double m = influence[s][i - 1] * (1 - t) + influence[s][i] * t;
  if (s == i) m += L * L * t * (1 - t) / 2;
  return m;
}

// The zeros strictly inside (0, 1) of the influence of span s on span i: of
// a straight line for another span, of a parabola for its own.
void addZeros(const ContinuousBeam& beam, const InfluenceTable& influence, int i, int s, std::vector<double>& zeros) {
  const double a = influence[s][i - 1], b = influence[s][i];
  auto add = [&](double t) {
    if (t > 0 && t < 1) zeros.push_back(t);
  };
  if (s != i) {
    if (a != b) add(a / (a - b));
    return;
  }
  // -(L^2/2) t^2 + (b - a + L^2/2) t + a = 0
  const double half = beam.length[i] * beam.length[i] / 2;
  const double qa = -half, qb = b - a + half, qc = a;
  const double discriminant = qb * qb - 4 * qa * qc;
  if (discriminant < 0) return;
  const double root = std::sqrt(discriminant);
  // The stable pair of roots.
  const double w = -(qb + std::copysign(root, qb)) / 2;
  if (w != 0) {
    add(w / qa);
    add(qc / w);
  }
}

// The largest moment over span i under the loads q.
double largestInSpan(const ContinuousBeam& beam, const InfluenceTable& influence, int i, const SpanLoads& q) {
  double ms = 0, md = 0;
  for (int s = 1; s <= beam.spanCount; ++s) ms += q[s] * influence[s][i - 1], md += q[s] * influence[s][i];
  return spanStatics(beam.length[i], q[i], ms, md).largestMoment;
}

}  // namespace

std::vector<LoadArrangement> worstArrangements(const ContinuousBeam& beam, const ArrangementLoads& loads) {
  const int n = beam.spanCount;
  const InfluenceTable influence = momentInfluence(beam);
  std::vector<LoadArrangement> found;
  auto keep = [&](const SpanTable<bool>& loaded) {
    LoadArrangement arrangement = arranged(n, loads, loaded);
    for (const LoadArrangement& earlier : found)
      if (earlier.loaded == arrangement.loaded) return;
    found.push_back(arrangement);
  };
  auto extra = [&](int s) { return loads.variableFactor * loads.variable[s]; };

  SpanTable<bool> all{};
  for (int s = 1; s <= n; ++s) all[s] = true;
  keep(all);

  // A support's moment is linear in the loads: load exactly the spans whose
  // variable load makes it more negative.
  for (int j = 0; j <= n; ++j) {
    if (!carriesMoment(beam, j)) continue;
    SpanTable<bool> loaded{};
    for (int s = 1; s <= n; ++s) loaded[s] = extra(s) * influence[s][j] < 0;
    keep(loaded);
  }

  // Within span i every influence keeps its sign between consecutive zeros:
  // in each such interval the best arrangement loads the spans whose
  // influence is positive there. The largest moment of each is exact (its
  // parabola's vertex); the largest of them is the worst of all.
  for (int i = 1; i <= n; ++i) {
    if (isCantilever(beam, i)) continue;
    std::vector<double> cuts{0.0, 1.0};
    for (int s = 1; s <= n; ++s) addZeros(beam, influence, i, s, cuts);
    std::sort(cuts.begin(), cuts.end());
    bool have = false;
    double best = 0;
    SpanTable<bool> bestLoaded{};
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      if (!(cuts[c + 1] > cuts[c])) continue;
      const double t = (cuts[c] + cuts[c + 1]) / 2;
      SpanTable<bool> loaded{};
      for (int s = 1; s <= n; ++s) loaded[s] = extra(s) * spanInfluence(beam, influence, i, s, t) > 0;
      const double m = largestInSpan(beam, influence, i, arranged(n, loads, loaded).q);
      if (!have || m > best) have = true, best = m, bestLoaded = loaded;
    }
    keep(bestLoaded);
  }
  return found;
}

}  // namespace travex
