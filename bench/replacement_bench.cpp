// What replacing a file in one step costs on the host's disk: the beam data
// file of the largest beam recorded as the program records it (synced), and
// the same bytes, and a drawing's worth of bytes, with and without the sync,
// against writing the final name directly.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "datafile/beam_file.h"
#include "platform/real_file_system.h"

namespace travex {
namespace {

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "travex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// 19 spans x 57 load conditions, every value typed.
void setLargest(Beam& beam, DrawingOptions& options) {
  auto set = [](float& value, std::string& text, int number) {
    value = static_cast<float>(number);
    text = std::to_string(number);
  };
  set(beam.spanCount, beam.spanCountText, maxSpans);
  set(beam.conditionCount, beam.conditionCountText, maxConditions);
  for (int i = 1; i <= maxSpans; ++i) {
    set(beam.spanLength[i], beam.spanLengthText[i], 10 + i);
    for (int k = 1; k <= maxConditions; ++k) {
      set(beam.q[i][k], beam.qText[i][k], 1500 + 25 * k);
      set(beam.ms[i][k], beam.msText[i][k], -9000 - 40 * (i + k));
      set(beam.md[i][k], beam.mdText[i][k], -11000 + 30 * k);
    }
  }
  set(options.momentScale, options.momentScaleText, 100);
  set(options.lengthScale, options.lengthScaleText, 10);
  options.drawingName = "GRANDE";
  options.shearWanted = "S";
}

void BM_RecordLargestBeamFile(benchmark::State& state) {
  Folder folder;
  auto records = std::make_unique<Records>();
  setLargest(records->beam, records->options);
  platform::RealFileSystem files;
  const std::string name = folder.path() + "/GRANDE";
  for (auto _ : state) {
    writeBeamFile(name, records->beam, records->options, files, [&state](int) { state.SkipWithError("failed"); });
  }
}

// Args: bytes, 0 written straight to the final name, 1 replaced without the
// sync, 2 replaced with it.
void BM_WriteFile(benchmark::State& state) {
  Folder folder;
  platform::RealFileSystem files;
  const std::string path = folder.path() + "/P.DXF";
  const std::string piece(1 << 16, 'x');
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const auto how = state.range(1);
  for (auto _ : state) {
    std::unique_ptr<platform::File> direct;
    std::unique_ptr<platform::Replacement> replacement;
    platform::File* file = nullptr;
    if (how == 0) {
      files.open(path, platform::OpenMode::write, direct);
      file = direct.get();
    } else {
      files.replace(path, how == 2 ? platform::Durability::synced : platform::Durability::none, replacement);
      file = replacement.get();
    }
    for (std::size_t done = 0; done < bytes; done += piece.size()) {
      file->write(std::string_view(piece).substr(0, std::min(piece.size(), bytes - done)));
    }
    if (how == 0) {
      direct->close();
    } else {
      replacement->commit();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_RecordLargestBeamFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteFile)
    ->ArgsProduct({{30000, 50 << 20}, {0, 1, 2}})
    ->ArgNames({"bytes", "how"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace travex
