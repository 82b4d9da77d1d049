// What the solver costs on the largest beam: the moments of 57 load
// conditions of 19 spans from their loads (value and text of every moment),
// and the worst load arrangements of 19 spans (from the bare influence, and
// with the conditions written into the records).
#include <benchmark/benchmark.h>

#include <string>

#include "solver/beam_solver.h"

namespace travex {
namespace {

// 19 spans of 4 to 14 m, 57 conditions of different loads.
Beam largestBeam() {
  Beam beam;
  beam.spanCount = maxSpans;
  beam.conditionCount = maxConditions;
  for (int i = 1; i <= maxSpans; ++i) {
    beam.spanLength[i] = static_cast<float>(4 + (i * 7) % 11);
    for (int k = 1; k <= maxConditions; ++k) beam.q[i][k] = static_cast<float>(1000 + (i * 37 + k * 101) % 5000);
  }
  return beam;
}

SolverInput fixedAndFree() {
  SolverInput input;
  input.leftEnd = beamEnd::fixed;
  input.rightEnd = beamEnd::cantilever;
  for (int i = 1; i <= maxSpans; ++i) {
    input.stiffness[i] = 1 + static_cast<float>(i % 3) * 0.5f;
    input.permanent[i] = static_cast<float>(2000 + 100 * i);
    input.variable[i] = static_cast<float>(5000 + 250 * (i % 4));
  }
  return input;
}

void BM_MomentsOf57ConditionsOf19Spans(benchmark::State& state) {
  Beam beam = largestBeam();
  SolverInput input = fixedAndFree();
  for (auto _ : state) {
    std::string refusal = computeMoments(beam, input);
    benchmark::DoNotOptimize(beam.md[maxSpans - 1][maxConditions]);
    if (!refusal.empty()) state.SkipWithError(refusal.c_str());
  }
}
BENCHMARK(BM_MomentsOf57ConditionsOf19Spans)->Unit(benchmark::kMicrosecond);

void BM_WorstArrangementsOf19Spans(benchmark::State& state) {
  const Beam typed = largestBeam();
  const SolverInput input = fixedAndFree();
  std::string refusal;
  const ContinuousBeam beam = continuousBeamOf(typed, input, refusal);
  ArrangementLoads loads;
  for (int i = 1; i <= maxSpans; ++i) loads.permanent[i] = input.permanent[i], loads.variable[i] = input.variable[i];
  for (auto _ : state) {
    std::vector<LoadArrangement> found = worstArrangements(beam, loads);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_WorstArrangementsOf19Spans)->Unit(benchmark::kMicrosecond);

void BM_ArrangedConditionsOf19Spans(benchmark::State& state) {
  Beam beam = largestBeam();
  const SolverInput given = fixedAndFree();
  for (auto _ : state) {
    SolverInput input = given;
    std::string refusal = arrangeConditions(beam, input);
    benchmark::DoNotOptimize(beam.md[maxSpans - 1][1]);
    if (!refusal.empty()) state.SkipWithError(refusal.c_str());
  }
}
BENCHMARK(BM_ArrangedConditionsOf19Spans)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace travex
