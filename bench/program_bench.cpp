// The programs as a user runs them, against the yardstick of the goals: each
// run draws a recorded beam from the command line (travex-dxf TRAVE.cad, a
// whole process, its start included) over the drawing the run before left,
// and in the same round the same bytes are written raw, in pieces of 1 MiB,
// to a new file renamed over the raw file of the round before, by a process
// that does nothing else (travex_raw_replace). Program and raw write
// alternate; the counters are medians.
//
//   build/bench/travex_bench --benchmark_filter=Program --benchmark_counters_tabular=true
//   taskset -c 0,1 build/bench/travex_bench --benchmark_filter=Program ...   (2 cores)
//
// Sizes (spans x length, conditions), all at length scale 10 (the finest
// sampling), moment scale 100, hatched, with the shear diagram: the largest
// realistic drawing, 19 x 10 m with 57 conditions (77 MB of DXF); the long
// spans, whose coordinates pass ten thousand units, 1 x 100 m (57),
// 1 x 1000 m (6), 19 x 100 m (3), 2 x 1000 m (3), some 40 MB each; and one
// span of 10 m (57), 4 MB, where starting the process weighs. The last
// argument 1 draws the largest drawing with every extra (--valori (DXF
// only) --inviluppo --strati --svg); the raw write then writes the drawing
// and the picture.
//
// Counters: bytes (every file written), seconds (the program), raw_seconds,
// raw_ratio (the median of the paired ratios program / raw), peak_MB (the
// program's highest resident memory, the largest of the runs).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/beam_file.h"
#include "platform/real_file_system.h"

namespace travex {
namespace {

namespace fs = std::filesystem;

// A number and the text it was typed as.
void setTyped(float& value, std::string& text, double v) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%g", v);
  text = digits;
  value = std::strtof(digits, nullptr);
}

// The beam of the drawing benchmarks, with its texts, recorded in
// folder/TRAVE.cad; the drawing's name TRAVE.
bool recordBeam(const std::string& folder, int spans, int conditions, double metres) {
  Beam beam;
  DrawingOptions options;
  setTyped(beam.spanCount, beam.spanCountText, spans);
  setTyped(beam.conditionCount, beam.conditionCountText, conditions);
  for (int i = 1; i <= spans; ++i) {
    setTyped(beam.spanLength[i], beam.spanLengthText[i], metres);
    for (int k = 1; k <= conditions; ++k) {
      setTyped(beam.q[i][k], beam.qText[i][k], 1500 + 25.0 * k);
      setTyped(beam.ms[i][k], beam.msText[i][k], -9000 - 40.0 * (i + k));
      setTyped(beam.md[i][k], beam.mdText[i][k], -11000 + 30.0 * k);
    }
  }
  setTyped(options.lengthScale, options.lengthScaleText, 10);
  setTyped(options.momentScale, options.momentScaleText, 100);
  setTyped(options.shearScale, options.shearScaleText, 100);
  setTyped(options.axisDistance, options.axisDistanceText, 200);
  options.hatched = "S";
  options.shearWanted = "S";
  options.drawingName = "TRAVE";
  platform::RealFileSystem files;
  int errors = 0;
  writeBeamFile(folder + "/TRAVE", beam, options, files, [&](platform::RuntimeError) { ++errors; });
  return errors == 0;
}

struct Run {
  bool ok = false;
  double seconds = 0;
  double peakMegabytes = 0;
};

// Runs the command in `folder`, its output thrown away; the time from the
// start of the process to its end.
Run runIn(const std::string& folder, const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  Run run;
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // in KiB
  return run;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "travex-program-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void programBenchmark(benchmark::State& state, const char* program, const char* extension, bool texts) {
  TempFolder folder;
  const bool extras = state.range(3) != 0;
  if (folder.path().empty() ||
      !recordBeam(folder.path(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<double>(state.range(2)))) {
    state.SkipWithError("no beam file");
    return;
  }
  std::vector<std::string> command{program};
  if (extras) {
    if (texts) command.push_back("--valori");
    for (const char* option : {"--inviluppo", "--strati", "--svg"}) command.push_back(option);
  }
  command.push_back("TRAVE.cad");
  // The files of a run before, to be replaced; their copies are the raw
  // write's bytes.
  std::vector<std::string> written{std::string("TRAVE") + extension};
  if (extras) written.push_back("TRAVE.svg");
  std::vector<std::string> raw{TRAVEX_RAW_REPLACE};
  std::uintmax_t bytes = 0;
  if (!runIn(folder.path(), command).ok) {
    state.SkipWithError("the drawing was not written");
    return;
  }
  for (const std::string& name : written) {
    std::error_code failed;
    fs::copy_file(folder.path() + "/" + name, folder.path() + "/SOURCE-" + name, failed);
    bytes += fs::file_size(folder.path() + "/" + name, failed);
    raw.push_back("SOURCE-" + name);
    raw.push_back("RAW-" + name);
  }
  runIn(folder.path(), raw);
  std::vector<double> times, rawTimes, ratios;
  double peak = 0;
  for (auto _ : state) {
    const Run drawn = runIn(folder.path(), command);
    const Run copied = runIn(folder.path(), raw);
    if (!drawn.ok || !copied.ok) {
      state.SkipWithError("a run failed");
      return;
    }
    times.push_back(drawn.seconds);
    rawTimes.push_back(copied.seconds);
    ratios.push_back(drawn.seconds / copied.seconds);
    peak = std::max(peak, drawn.peakMegabytes);
    state.SetIterationTime(drawn.seconds);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["seconds"] = median(times);
  state.counters["raw_seconds"] = median(rawTimes);
  state.counters["raw_ratio"] = median(ratios);
  state.counters["peak_MB"] = peak;
}

void BM_DxfProgram(benchmark::State& state) { programBenchmark(state, TRAVEX_DXF_PROGRAM, ".DXF", true); }
void BM_DxbProgram(benchmark::State& state) { programBenchmark(state, TRAVEX_DXB_PROGRAM, ".DXB", false); }

void programSizes(benchmark::internal::Benchmark* b) {
  b->Args({19, 57, 10, 0})->Args({1, 57, 100, 0})->Args({1, 6, 1000, 0})->Args({19, 3, 100, 0});
  b->Args({2, 3, 1000, 0})->Args({1, 57, 10, 0})->Args({19, 57, 10, 1});
  b->ArgNames({"spans", "conditions", "metres", "extras"});
  b->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DxfProgram)->Apply(programSizes);
BENCHMARK(BM_DxbProgram)->Apply(programSizes);

}  // namespace
}  // namespace travex
