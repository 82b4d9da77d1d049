// The drawing writers against the true yardstick: each drawing is written
// over the drawing of the same name left by the run before, as a user's
// drawings are replaced, and in the same run the same bytes are written
// raw, in pieces of 1 MiB, to a new file renamed over a previous raw file.
// Writer and raw write alternate; the counters are medians.
//
//   build/bench/travex_bench --benchmark_counters_tabular=true
//
// Sizes (spans x length, conditions): the largest realistic drawing, 19 x
// 10 m with 57 conditions, first; then one span of 10 m (57 conditions) and
// the long spans, whose coordinates pass ten thousand units: 1 x 100 m (57),
// 1 x 1000 m (6), 19 x 100 m (3), 2 x 1000 m (3), each some 0.8 million
// segments. All at length scale 10 (the finest sampling), moment scale
// 100, hatched, with the shear diagram.
//
// Counters: segments, bytes; seconds (the writer), raw_seconds, raw_ratio
// (the median of the paired ratios writer / raw); per_segment, the writer's
// time per segment, and per_segment_vs_largest, that time over the largest
// drawing's of the same edition; peak_MB, the highest resident memory of the
// process while the writer ran.
// BM_*Encoding: geometry and encoding into a file system that keeps
// nothing, the same sizes and counters. BM_Geometry: the geometry alone,
// its segments only counted.
// BM_DxfExtras / BM_DxbExtras: the same drawing with each extra of the
// command line alone and all together (argument 0 plain, 1 --valori,
// 2 --inviluppo, 3 --strati, 4 --svg, 5 all): the writer's time without the
// disk and against the plain drawing's (vs_plain), the drawing's bytes, the
// picture's bytes and the peak memory. BM_LongSpanExtras: one span of 500 m at the finest
// sampling with every extra, into a file system that keeps nothing, to
// show that memory does not grow with the samples.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "output/geometry.h"
#include "platform/real_file_system.h"

namespace travex {
namespace {

class SteadyClock : public platform::Clock {
 public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

// A file system that takes every byte and keeps none: the writer's own
// work without the disk.
class DiscardingFileSystem : public platform::FileSystem {
  class Discarding : public platform::File {
   public:
    platform::RuntimeError write(std::string_view bytes) override {
      benchmark::DoNotOptimize(bytes.data());
      return platform::RuntimeError::none;
    }
    platform::RuntimeError read(char*, std::size_t, std::size_t& got) override {
      got = 0;
      return platform::RuntimeError::none;
    }
    platform::RuntimeError close() override { return platform::RuntimeError::none; }
  };
  class DiscardingReplacement : public platform::Replacement {
   public:
    platform::RuntimeError write(std::string_view bytes) override {
      benchmark::DoNotOptimize(bytes.data());
      return platform::RuntimeError::none;
    }
    platform::RuntimeError commit() override { return platform::RuntimeError::none; }
    void abandon() override {}
  };

 public:
  platform::RuntimeError open(const std::string&, platform::OpenMode, std::unique_ptr<platform::File>& file) override {
    file = std::make_unique<Discarding>();
    return platform::RuntimeError::none;
  }
  platform::RuntimeError remove(const std::string&) override { return platform::RuntimeError::none; }
  platform::RuntimeError rename(const std::string&, const std::string&) override {
    return platform::RuntimeError::none;
  }
  platform::RuntimeError replace(const std::string&, platform::Durability,
                                 std::unique_ptr<platform::Replacement>& file) override {
    file = std::make_unique<DiscardingReplacement>();
    return platform::RuntimeError::none;
  }
};

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "travex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void setBeam(Beam& beam, DrawingOptions& options, int spans, int conditions, float length = 10) {
  beam.spanCount = static_cast<float>(spans);
  beam.conditionCount = static_cast<float>(conditions);
  for (int i = 1; i <= spans; ++i) {
    beam.spanLength[i] = length;
    for (int k = 1; k <= conditions; ++k) {
      beam.q[i][k] = 1500 + 25.f * static_cast<float>(k);
      beam.ms[i][k] = -9000 - 40.f * static_cast<float>(i + k);
      beam.md[i][k] = -11000 + 30.f * static_cast<float>(k);
    }
  }
  options.lengthScale = 10;
  options.momentScale = 100;
  options.shearScale = 100;
  options.axisDistance = 200;
  options.hatched = 'S';
  options.shearWanted = 'S';
}

// The process's highest resident memory since the last reset, in MB.
double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // in kB
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // in KiB
}

// Makes the highest resident memory start again from the memory in use now.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double secondsSince(std::chrono::steady_clock::time_point started) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Seconds to write the bytes of `from` in pieces of 1 MiB to a new file
// beside `to`, renamed over `to` once whole; reading the pieces is not
// counted.
double rawWriteSeconds(const std::string& from, const std::string& to) {
  platform::RealFileSystem files;
  std::unique_ptr<platform::File> in, out;
  if (files.open(from, platform::OpenMode::read, in) != platform::RuntimeError::none) return 0;
  std::vector<char> piece(std::size_t{1} << 20);
  const std::string temporary = to + ".tmp";
  auto started = std::chrono::steady_clock::now();
  if (files.open(temporary, platform::OpenMode::write, out) != platform::RuntimeError::none) return 0;
  double seconds = secondsSince(started);
  for (;;) {
    std::size_t got = 0;
    if (in->read(piece.data(), piece.size(), got) != platform::RuntimeError::none || got == 0) break;
    started = std::chrono::steady_clock::now();
    out->write(std::string_view(piece.data(), got));
    seconds += secondsSince(started);
  }
  started = std::chrono::steady_clock::now();
  out->close();
  files.rename(temporary, to);
  seconds += secondsSince(started);
  in->close();
  return seconds;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The largest drawing's time per segment, by edition, for the sizes after it.
std::map<std::string, double> largestPerSegment;

void drawingBenchmark(benchmark::State& state, DrawingWriter writer, const char* extension) {
  TempFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
          static_cast<float>(state.range(2)));
  options.drawingName = folder.path() + "/TRAVE";
  platform::RealFileSystem files;
  SteadyClock clock;
  int errors = 0;
  DrawingOutput out{files, clock, [&](platform::RuntimeError) { ++errors; }, nullptr};
  RunState run;
  const std::string drawing = options.drawingName + extension;
  const std::string raw = folder.path() + "/RAW" + extension;
  // The drawing and the raw file of a run before, to be replaced.
  DrawingResult result = writer(beam, options, run, out);
  rawWriteSeconds(drawing, raw);
  std::vector<double> writerTimes, rawTimes, ratios;
  double peak = 0;
  for (auto _ : state) {
    resetPeakMemory();
    const auto started = std::chrono::steady_clock::now();
    result = writer(beam, options, run, out);
    const double written = secondsSince(started);
    peak = std::max(peak, peakMegabytes());
    const double rawSeconds = rawWriteSeconds(drawing, raw);
    writerTimes.push_back(written);
    rawTimes.push_back(rawSeconds);
    if (rawSeconds > 0) ratios.push_back(written / rawSeconds);
    state.SetIterationTime(written);
  }
  if (errors != 0 || !result.complete) {
    state.SkipWithError("the drawing was not written");
    return;
  }
  const double seconds = median(writerTimes);
  const double perSegment = seconds / static_cast<double>(result.segments);
  state.counters["segments"] = static_cast<double>(result.segments);
  state.counters["bytes"] = static_cast<double>(result.bytes);
  state.counters["seconds"] = seconds;
  state.counters["raw_seconds"] = median(rawTimes);
  state.counters["raw_ratio"] = median(ratios);
  state.counters["per_segment"] = perSegment;
  const std::string edition = extension;
  if (!largestPerSegment.contains(edition)) largestPerSegment[edition] = perSegment;
  state.counters["per_segment_vs_largest"] = perSegment / largestPerSegment[edition];
  state.counters["peak_MB"] = peak;
}

void BM_DxfDrawing(benchmark::State& state) { drawingBenchmark(state, &dxf::writeDrawing, dxf::extension); }
void BM_DxbDrawing(benchmark::State& state) { drawingBenchmark(state, &dxb::writeDrawing, dxb::extension); }

// Spans, conditions, span length in metres: the largest realistic drawing
// first, the yardstick of the others' time per segment.
void drawingSizes(benchmark::internal::Benchmark* b) {
  b->Args({19, 57, 10})->Args({1, 57, 10})->Args({1, 57, 100})->Args({1, 6, 1000});
  b->Args({19, 3, 100})->Args({2, 3, 1000});
  b->ArgNames({"spans", "conditions", "metres"});
  b->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DxfDrawing)->Apply(drawingSizes);
BENCHMARK(BM_DxbDrawing)->Apply(drawingSizes);

// The geometry alone, into a sink that only counts: the part of the
// writers' time that is neither encoding nor the file.
class CountingSink : public LineSink {
 public:
  void line(float x1, float y1, float x2, float y2) override {
    ++segments;
    benchmark::DoNotOptimize(x1 + y1 + x2 + y2);
  }
  std::uint64_t segments = 0;
};

void BM_Geometry(benchmark::State& state) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t segments = 0;
  for (auto _ : state) {
    CountingSink sink;
    traceDiagrams(planDrawing(beam, options), sink);
    segments = sink.segments;
  }
  state.counters["segments"] = static_cast<double>(segments);
}

DrawingExtras extrasOf(std::int64_t which) {
  DrawingExtras e;
  e.values = which == 1 || which == 5;
  e.envelope = which == 2 || which == 5;
  e.layers = which == 3 || which == 5;
  e.svg = which == 4 || which == 5;
  return e;
}

double writeSeconds(DrawingWriter writer, const Beam& beam, const DrawingOptions& options, DrawingOutput& out,
                    DrawingResult& result) {
  RunState run;
  const auto started = std::chrono::steady_clock::now();
  result = writer(beam, options, run, out);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void extrasBenchmark(benchmark::State& state, DrawingWriter writer, bool texts) {
  TempFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, 19, 57);
  options.drawingName = folder.path() + "/TRAVE";
  options.extras = extrasOf(state.range(0));
  if (options.extras.values && !texts) {
    state.SkipWithError("a DXB drawing holds no text");
    return;
  }
  // The writer's own work, without the disk, where the machine's other
  // load disturbs it least: the plain drawing and this one in turn.
  DiscardingFileSystem discarding;
  SteadyClock clock;
  int errors = 0;
  DrawingOutput noDisk{discarding, clock, [&](platform::RuntimeError) { ++errors; }, nullptr};
  DrawingOptions plain = options;
  plain.extras = DrawingExtras{};
  DrawingResult result;
  double plainSeconds = 0, seconds = 0;
  for (auto _ : state) {
    plainSeconds += writeSeconds(writer, beam, plain, noDisk, result);
    seconds += writeSeconds(writer, beam, options, noDisk, result);
  }
  // Once to the disk, for the sizes of the files.
  platform::RealFileSystem files;
  DrawingOutput out{files, clock, [&](platform::RuntimeError) { ++errors; }, nullptr};
  writeSeconds(writer, beam, options, out, result);
  if (errors != 0 || !result.complete) {
    state.SkipWithError("the drawing was not written");
    return;
  }
  const auto iterations = static_cast<double>(state.iterations());
  std::error_code ignored;
  const auto svgBytes = std::filesystem::file_size(options.drawingName + ".svg", ignored);
  state.counters["no_disk_seconds"] = seconds / iterations;
  state.counters["vs_plain"] = plainSeconds > 0 ? seconds / plainSeconds : 0;
  state.counters["segments"] = static_cast<double>(result.segments);
  state.counters["bytes"] = static_cast<double>(result.bytes);
  state.counters["svg_bytes"] = options.extras.svg && !ignored ? static_cast<double>(svgBytes) : 0;
  state.counters["peak_MB"] = peakMegabytes();
}

void BM_DxfExtras(benchmark::State& state) { extrasBenchmark(state, &dxf::writeDrawing, true); }
void BM_DxbExtras(benchmark::State& state) { extrasBenchmark(state, &dxb::writeDrawing, false); }

void BM_LongSpanExtras(benchmark::State& state) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, 1, 57);
  beam.spanLength[1] = 500;
  options.extras = extrasOf(5);
  options.drawingName = "TRAVE";
  DiscardingFileSystem discarding;
  SteadyClock clock;
  DrawingOutput out{discarding, clock, [](platform::RuntimeError) {}, nullptr};
  DrawingResult result;
  for (auto _ : state) writeSeconds(&dxf::writeDrawing, beam, options, out, result);
  state.counters["segments"] = static_cast<double>(result.segments);
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_Geometry)->Args({19, 57})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfExtras)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DxbExtras)->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LongSpanExtras)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The writer into a file system that keeps nothing: geometry and encoding
// alone, where the disk cannot hide a difference in either; the same sizes
// as the drawings on disk.
std::map<std::string, double> largestEncodingPerSegment;

void encodingBenchmark(benchmark::State& state, DrawingWriter writer, const char* edition) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
          static_cast<float>(state.range(2)));
  options.drawingName = "TRAVE";
  SteadyClock clock;
  DiscardingFileSystem discarding;
  int errors = 0;
  DrawingOutput out{discarding, clock, [&](platform::RuntimeError) { ++errors; }, nullptr};
  RunState run;
  DrawingResult result;
  std::vector<double> times;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    result = writer(beam, options, run, out);
    times.push_back(secondsSince(started));
    state.SetIterationTime(times.back());
  }
  if (errors != 0 || !result.complete) {
    state.SkipWithError("the drawing was not written");
    return;
  }
  const double perSegment = median(times) / static_cast<double>(result.segments);
  state.counters["segments"] = static_cast<double>(result.segments);
  state.counters["per_segment"] = perSegment;
  if (!largestEncodingPerSegment.contains(edition)) largestEncodingPerSegment[edition] = perSegment;
  state.counters["per_segment_vs_largest"] = perSegment / largestEncodingPerSegment[edition];
}

void BM_DxfEncoding(benchmark::State& state) { encodingBenchmark(state, &dxf::writeDrawing, "DXF"); }
void BM_DxbEncoding(benchmark::State& state) { encodingBenchmark(state, &dxb::writeDrawing, "DXB"); }
BENCHMARK(BM_DxfEncoding)->Apply(drawingSizes);
BENCHMARK(BM_DxbEncoding)->Apply(drawingSizes);

}  // namespace
}  // namespace travex

BENCHMARK_MAIN();
