// A large drawing encoded on a few threads beside the main flow. The
// drawing's pieces (the moment or shear diagram of one span in one load
// condition, an axis, an envelope: see diagram::Tracer::pieceCount) are cut
// into runs of consecutive pieces of some eight thousand segments; each
// worker traces and encodes a run into a store of its own, and the main
// flow hands the runs to the drawing's buffer strictly in order. A run is
// encoded at most `window` runs ahead of the one the file takes, so memory
// stays bounded whatever the size of the drawing.
//
// The file holds the same bytes as one encoder over the whole drawing:
// - a run is traced from the span abscissae its first piece starts from;
// - an encoder whose bytes depend on what it wrote before (the DXB number
//   mode) starts a run with that state unknown (resume()), marks in the
//   run where those bytes belong (PieceBuffer::markSeam), records what the
//   run leaves (endRun()), and on the main flow fixes the seam as it joins
//   the run to the file (join());
// - what an encoder only keeps to go faster (the DXF text of a coordinate
//   just written) starts afresh in each run.
//
// Everything the user sees stays on the main flow: the progress is told the
// segments of each run as it is joined, exactly as a serial drawing tells
// it; a stop (Esc, a failed write) ends the drawing at once, the workers
// abandon what they encode and the file is abandoned as before; errors are
// reported once, by the drawing's session. The workers block every signal.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "output/diagram_tracer.h"
#include "output/drawing_file.h"
#include "platform/background_thread.h"

namespace travex {

// The bytes of one run, encoded on a worker; grows as the run needs. Each
// on a cache line of its own: workers fill their runs side by side.
class alignas(64) PieceBuffer {
 public:
  static constexpr std::size_t noSeam = static_cast<std::size_t>(-1);

  void clear() {
    used_ = 0;
    seamAt = noSeam;
    segments = 0;
  }
  void append(const char* bytes, std::size_t size) {
    if (size == 0) return;  // the store may not exist yet
    room(size);
    std::memcpy(data_.get() + used_, bytes, size);
    used_ += size;
  }
  char* reserve() {
    room(DrawingBuffer::maxPiece);
    return data_.get() + used_;
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - data_.get()); }

  // The bytes at `at` onwards depend on what precedes the run; `state`
  // tells the encoder what they need.
  void markSeam(const char* at, int state) {
    seamAt = static_cast<std::size_t>(at - data_.get());
    seamState = state;
  }

  const char* data() const { return data_.get(); }
  std::size_t size() const { return used_; }

  std::size_t seamAt = noSeam;
  int seamState = 0;
  int endState = 0;            // what the run leaves, for the encoder
  std::uint64_t segments = 0;  // segments in the run

 private:
  void room(std::size_t size) {
    if (capacity_ - used_ >= size) return;
    const std::size_t capacity = std::max({capacity_ * 2, used_ + size, std::size_t{1} << 19});
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (used_ > 0) std::memcpy(grown.get(), data_.get(), used_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0, capacity_ = 0;
};

// The line sink of a worker: segments encoded into its run and counted.
template <typename Encoder>
class PieceSink final : public LineSink {
 public:
  PieceSink(PieceBuffer& run, Encoder& encoder, const std::atomic<bool>& stop)
      : run_(run), encoder_(encoder), stop_(stop) {}
  void line(float x1, float y1, float x2, float y2) override {
    encoder_.line(run_, x1, y1, x2, y2);
    ++run_.segments;
  }
  bool stopped() const override { return stop_.load(std::memory_order_relaxed); }
  void group(int part) override {
    if constexpr (requires { encoder_.group(run_, part); }) encoder_.group(run_, part);
  }

 private:
  PieceBuffer& run_;
  Encoder& encoder_;
  const std::atomic<bool>& stop_;
};

// The segments of a run, about (some 400 kB of DXF: the window of runs
// stays near 6 MB; runs a quarter of that measured slower, DXB most), and
// the most of one piece (a run of whole pieces holds fewer than the two
// together).
inline constexpr std::uint64_t runSegments = 1 << 13;
inline constexpr std::uint64_t mostPieceSegments = 1 << 14;

// How many workers encode: the processors left beside the main flow and
// the thread that writes the file, at most three. With fewer than two (on
// two or three processors) splitting does not pay for its hand-overs
// (measured a third slower on two) and drawings are encoded serially.
// A count above zero in forcedEncodingWorkers takes the processors' place
// (the tests split drawings on any machine that way).
inline std::atomic<int> forcedEncodingWorkers{0};
inline int encodingWorkers() {
  static const int workers = static_cast<int>(std::min(3u, std::max(2u, platform::availableProcessors()) - 2));
  const int forced = forcedEncodingWorkers.load(std::memory_order_relaxed);
  return forced > 0 ? forced : workers;
}

// Whether a drawing of `segments` segments is split: large enough to gain
// from it, and with no piece so large that the window of runs would pass a
// few megabytes: none of more than mostPieceSegments (a span of 100 m at
// the finest sampling is one of some twelve thousand; spans of kilometres
// are drawn serially).
inline bool encodingSplits(const DrawingPlan& plan) {
  if (plan.segments < 2 * mostPieceSegments) return false;
  for (int i = 1; i <= plan.working.spans; ++i) {
    if (plan.spanDrawnAsComputed[i] && 2 + plan.samples[i] + plan.hatches[i] > mostPieceSegments) return false;
  }
  return true;
}

template <typename Encoder>
class ParallelEncoding {
 public:
  static constexpr int mostWorkers = 3;
  static constexpr std::size_t window = 2 * mostWorkers;  // runs held at once

  explicit ParallelEncoding(const DrawingPlan& plan) : plan_(plan) {
    pieces_ = plan.pieces;
    const std::uint64_t perRun = runSegments * pieces_ / std::max<std::uint64_t>(plan.segments, 1);
    piecesPerRun_ = std::max<std::size_t>(1, static_cast<std::size_t>(perRun));
    runs_ = (pieces_ + piecesPerRun_ - 1) / piecesPerRun_;
    for (int n = 0; n < std::min(mostWorkers, encodingWorkers()); ++n) threads_.push_back(platform::startBackgroundThread([this] { work(); }));
  }

  ~ParallelEncoding() {
    stop_.store(true, std::memory_order_relaxed);
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  ParallelEncoding(const ParallelEncoding&) = delete;
  ParallelEncoding& operator=(const ParallelEncoding&) = delete;

  // The main flow: joins every run to the file in order through `encoder`
  // (the one that began the file), until the session stops.
  void writeInto(DrawingSession& session, Encoder& encoder) {
    for (std::size_t k = 0; k < runs_ && !session.stopped(); ++k) {
      PieceBuffer& run = slots_[k % window];
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_[k % window] == k + 1; });
      }
      if constexpr (requires { encoder.join(session.buffer(), run); }) {
        encoder.join(session.buffer(), run);
      } else {
        session.buffer().append(run.data(), run.size());
      }
      session.segmentsDone(run.segments);
      {
        std::lock_guard lock(mutex_);
        taken_ = k + 1;
      }
      changed_.notify_all();
    }
  }

 private:
  void work() {
    for (;;) {
      std::size_t k;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || next_ >= runs_ || next_ < taken_ + window; });
        if (stopping_ || next_ >= runs_) return;
        k = next_++;
      }
      PieceBuffer& run = slots_[k % window];
      run.clear();
      Encoder encoder;
      if constexpr (requires { encoder.resume(); }) encoder.resume();
      PieceSink<Encoder> sink(run, encoder, stop_);
      traceDiagramPieces(plan_, sink, k * piecesPerRun_, std::min(pieces_, (k + 1) * piecesPerRun_));
      if constexpr (requires { encoder.endRun(run); }) encoder.endRun(run);
      {
        std::lock_guard lock(mutex_);
        done_[k % window] = k + 1;
      }
      changed_.notify_all();
    }
  }

  const DrawingPlan& plan_;
  std::size_t pieces_ = 0, piecesPerRun_ = 1, runs_ = 0;
  PieceBuffer slots_[window];  // run k in slot k % window

  alignas(64) std::atomic<bool> stop_{false};  // read by the sinks at every segment
  alignas(64) std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;          // the next run a worker takes
  std::size_t taken_ = 0;         // runs joined to the file
  std::size_t done_[window] = {};  // 1 + the run encoded in each slot
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// writeDrawingFile, with the encoding split across threads where the
// drawing and the processors suit it. Encoder is default-constructible: each worker has its
// own. Only for drawings without extras: their encoders hold state, and
// their writers draw them serially.
template <typename Encoder>
DrawingResult writeDrawingFileInParallel(const DrawingPlan& plan, RunState& run, DrawingOutput& out,
                                         const DrawingFileRules& rules, Encoder& encoder) {
  if (encodingWorkers() < 2 || !encodingSplits(plan)) return writeDrawingFile(plan, run, out, rules, encoder);
  const double start = out.clock.now();
  DrawingSession session(out, rules);
  DrawingResult result;
  if (session.open(plan.options.drawingName, out.progress != nullptr ? plan.segments : 0)) {
    encoder.begin(session.buffer());
    {
      ParallelEncoding<Encoder> encoding(plan);
      encoding.writeInto(session, encoder);
    }
    if (!session.stopped()) encoder.end(session.buffer());
    result = session.finish();
  }
  run.elapsedText = elapsedTimeText(out.clock.now() - start);
  return result;
}

}  // namespace travex
