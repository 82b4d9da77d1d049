// The drawing writers on the largest realistic drawing: 19 spans of 10 m,
// 57 load conditions, length scale 10 (the finest sampling), moment scale
// 100, hatched, with the shear diagram; written to a real file in a fresh
// temporary folder, then the same bytes written raw to the same disk.
//
//   build/bench/travex_bench --benchmark_counters_tabular=true
//
// Counters: segments, bytes, seconds, MB/s, peak resident memory (MB); the
// writer's time over the time of writing the same bytes raw, in the
// writer's own pieces (raw_ratio) and in pieces of 1 MiB (raw_1MiB_ratio);
// no_disk_seconds, the writer's time into a file system that keeps nothing.
// The same comparison with the data made durable (durable_*): the writer's
// file and the raw file each written whole and then synced to the disk
// (fdatasync), the sync counted in both times.
// BM_Geometry: the geometry alone, its segments only counted.
// BM_DxfExtras / BM_DxbExtras: the same drawing with each extra of the
// command line alone and all together (argument 0 plain, 1 --valori,
// 2 --inviluppo, 3 --strati, 4 --svg, 5 all): the writer's time without the
// disk and against the plain drawing's (vs_plain), the drawing's bytes, the
// picture's bytes and the peak memory. BM_LongSpanExtras: one span of 500 m at the finest
// sampling with every extra, into a file system that keeps nothing, to
// show that memory does not grow with the samples.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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
    int write(std::string_view bytes) override {
      benchmark::DoNotOptimize(bytes.data());
      return 0;
    }
    int read(char*, std::size_t, std::size_t& got) override {
      got = 0;
      return 0;
    }
    int close() override { return 0; }
  };
  class DiscardingReplacement : public platform::Replacement {
   public:
    int write(std::string_view bytes) override {
      benchmark::DoNotOptimize(bytes.data());
      return 0;
    }
    int read(char*, std::size_t, std::size_t& got) override {
      got = 0;
      return 0;
    }
    int close() override { return 0; }
    int commit() override { return 0; }
    void abandon() override {}
  };

 public:
  int open(const std::string&, platform::OpenMode, std::unique_ptr<platform::File>& file) override {
    file = std::make_unique<Discarding>();
    return 0;
  }
  int remove(const std::string&) override { return 0; }
  int rename(const std::string&, const std::string&) override { return 0; }
  int replace(const std::string&, platform::Durability, std::unique_ptr<platform::Replacement>& file) override {
    file = std::make_unique<DiscardingReplacement>();
    return 0;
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

void setBeam(Beam& beam, DrawingOptions& options, int spans, int conditions) {
  beam.spanCount = static_cast<float>(spans);
  beam.conditionCount = static_cast<float>(conditions);
  for (int i = 1; i <= spans; ++i) {
    beam.spanLength[i] = 10;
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

double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Seconds to write the bytes of `from` to `to` in pieces of the given size
// through the file layer; reading the pieces is not counted.
double rawWriteSeconds(const std::string& from, const std::string& to, std::size_t pieceSize) {
  platform::RealFileSystem files;
  std::unique_ptr<platform::File> in, out;
  if (files.open(from, platform::OpenMode::read, in) != 0) return 0;
  std::vector<char> piece(pieceSize);
  double seconds = 0;
  files.remove(to);  // a fresh file, as for the writer
  auto started = std::chrono::steady_clock::now();
  if (files.open(to, platform::OpenMode::write, out) != 0) return 0;
  seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  for (;;) {
    std::size_t got = 0;
    if (in->read(piece.data(), piece.size(), got) != 0 || got == 0) break;
    started = std::chrono::steady_clock::now();
    out->write(std::string_view(piece.data(), got));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  started = std::chrono::steady_clock::now();
  out->close();
  seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  in->close();
  return seconds;
}

// Seconds to get the data of a written file to the disk.
double syncSeconds(const std::string& path) {
  const auto started = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  ::fdatasync(fd);
  ::close(fd);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The writer's drawing and the raw file in the writer's pieces, each
// followed by its sync; the median of `runs` of each.
struct DurableTimes {
  double writer = 0, raw = 0;
};

DurableTimes durableSeconds(DrawingWriter writer, const Beam& beam, const DrawingOptions& options,
                            DrawingOutput& out, const std::string& drawing, const std::string& raw,
                            std::size_t pieces) {
  constexpr int runs = 3;
  std::vector<double> writerTimes, rawTimes;
  RunState run;
  platform::RealFileSystem files;
  for (int k = 0; k < runs; ++k) {
    ::sync();  // nothing of an earlier file left to write back
    files.remove(drawing);
    const auto started = std::chrono::steady_clock::now();
    writer(beam, options, run, out);
    const double written = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    writerTimes.push_back(written + syncSeconds(drawing));
    ::sync();
    rawTimes.push_back(rawWriteSeconds(drawing, raw, pieces) + syncSeconds(raw));
  }
  std::sort(writerTimes.begin(), writerTimes.end());
  std::sort(rawTimes.begin(), rawTimes.end());
  return {writerTimes[runs / 2], rawTimes[runs / 2]};
}

void drawingBenchmark(benchmark::State& state, DrawingWriter writer, const char* extension,
                      std::size_t writerPieces) {
  TempFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  options.drawingName = folder.path() + "/TRAVE";
  platform::RealFileSystem files;
  SteadyClock clock;
  int errors = 0;
  DrawingOutput out{files, clock, [&](int) { ++errors; }, nullptr};
  RunState run;
  DrawingResult result;
  double writerSeconds = 0;
  const std::string drawing = options.drawingName + extension;
  for (auto _ : state) {
    // Each drawing makes a new file: emptying the last one would wait for
    // its pages to reach the disk.
    files.remove(drawing);
    const auto started = std::chrono::steady_clock::now();
    result = writer(beam, options, run, out);
    writerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  if (errors != 0 || !result.complete) {
    state.SkipWithError("the drawing was not written");
    return;
  }
  const double perDrawing = writerSeconds / static_cast<double>(state.iterations());
  state.counters["segments"] = static_cast<double>(result.segments);
  state.counters["bytes"] = static_cast<double>(result.bytes);
  state.counters["seconds"] = perDrawing;
  state.counters["MB/s"] = static_cast<double>(result.bytes) / perDrawing / 1e6;
  state.counters["peak_MB"] = peakMegabytes();
  DiscardingFileSystem discarding;
  DrawingOutput noDisk{discarding, clock, [&](int) { ++errors; }, nullptr};
  const auto started = std::chrono::steady_clock::now();
  writer(beam, options, run, noDisk);
  state.counters["no_disk_seconds"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The same bytes raw, in the writer's own pieces and in pieces of 1 MiB.
  auto rawSeconds = [&](std::size_t pieces) {
    double total = 0;
    for (int k = 0; k < 3; ++k) total += rawWriteSeconds(drawing, folder.path() + "/RAW", pieces);
    return total / 3;
  };
  const double raw = rawSeconds(writerPieces), rawLarge = rawSeconds(1 << 20);
  state.counters["raw_seconds"] = raw;
  state.counters["raw_ratio"] = raw > 0 ? perDrawing / raw : 0;
  state.counters["raw_1MiB_seconds"] = rawLarge;
  state.counters["raw_1MiB_ratio"] = rawLarge > 0 ? perDrawing / rawLarge : 0;
  const DurableTimes durable =
      durableSeconds(writer, beam, options, out, drawing, folder.path() + "/RAW", writerPieces);
  state.counters["durable_seconds"] = durable.writer;
  state.counters["durable_raw_seconds"] = durable.raw;
  state.counters["durable_raw_ratio"] = durable.raw > 0 ? durable.writer / durable.raw : 0;
}

void BM_DxfDrawing(benchmark::State& state) {
  drawingBenchmark(state, &dxf::writeDrawing, dxf::extension, dxf::writeBufferSize);
}
void BM_DxbDrawing(benchmark::State& state) {
  drawingBenchmark(state, &dxb::writeDrawing, dxb::extension, dxb::writeBufferSize);
}

// The geometry alone, into a sink that only counts: the part of the
// writers' time that is neither encoding nor the file.
class CountingSink : public LineSink {
 public:
  void line(float x1, float y1, float x2, float y2) override {
    ++segments;
    benchmark::DoNotOptimize(x1 + y1 + x2 + y2);
  }
  float roundCoordinate(float v) override { return v; }
  std::uint64_t segments = 0;
};

void BM_Geometry(benchmark::State& state) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t segments = 0;
  for (auto _ : state) {
    CountingSink sink;
    traceDiagrams(beam, options, sink);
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
  DrawingOutput noDisk{discarding, clock, [&](int) { ++errors; }, nullptr};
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
  DrawingOutput out{files, clock, [&](int) { ++errors; }, nullptr};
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
  DrawingOutput out{discarding, clock, [](int) {}, nullptr};
  DrawingResult result;
  for (auto _ : state) writeSeconds(&dxf::writeDrawing, beam, options, out, result);
  state.counters["segments"] = static_cast<double>(result.segments);
  state.counters["peak_MB"] = peakMegabytes();
}

// A small drawing first, so that the peak memory of the largest one shows
// whether memory grows with the drawing.
BENCHMARK(BM_DxfDrawing)->Args({1, 1})->Args({19, 57})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxbDrawing)->Args({1, 1})->Args({19, 57})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Geometry)->Args({19, 57})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfExtras)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DxbExtras)->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LongSpanExtras)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace travex

BENCHMARK_MAIN();
