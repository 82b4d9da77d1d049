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

 public:
  int open(const std::string&, platform::OpenMode, std::unique_ptr<platform::File>& file) override {
    file = std::make_unique<Discarding>();
    return 0;
  }
  int remove(const std::string&) override { return 0; }
  int rename(const std::string&, const std::string&) override { return 0; }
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

// The writer into a file system that keeps nothing: geometry and encoding
// alone, where the disk cannot hide a difference in either.
void encodingBenchmark(benchmark::State& state, DrawingWriter writer) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  options.drawingName = "TRAVE";
  SteadyClock clock;
  DiscardingFileSystem discarding;
  int errors = 0;
  DrawingOutput out{discarding, clock, [&](int) { ++errors; }, nullptr};
  RunState run;
  DrawingResult result;
  for (auto _ : state) result = writer(beam, options, run, out);
  if (errors != 0 || !result.complete) state.SkipWithError("the drawing was not written");
  // Seconds per segment (shown with its SI prefix, "n" for nanoseconds).
  state.counters["per_segment"] = benchmark::Counter(
      static_cast<double>(result.segments) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DxfEncoding(benchmark::State& state) { encodingBenchmark(state, &dxf::writeDrawing); }
void BM_DxbEncoding(benchmark::State& state) { encodingBenchmark(state, &dxb::writeDrawing); }
BENCHMARK(BM_DxfEncoding)->Args({19, 57})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxbEncoding)->Args({19, 57})->Unit(benchmark::kMillisecond)->UseRealTime();

// A small drawing first, so that the peak memory of the largest one shows
// whether memory grows with the drawing.
BENCHMARK(BM_DxfDrawing)->Args({1, 1})->Args({19, 57})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxbDrawing)->Args({1, 1})->Args({19, 57})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Geometry)->Args({19, 57})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace travex

BENCHMARK_MAIN();
