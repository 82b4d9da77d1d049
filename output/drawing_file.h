// What the two drawing writers share: the file with its write buffer, the
// progress reports and the rules for a drawing that cannot be finished. Each
// writer adds only its encoding of the segments.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "output/diagram_tracer.h"
#include "output/drawing_plan.h"
#include "output/drawing_writer.h"
#include "output/geometry.h"
#include "output/line_sink.h"

namespace travex {

// Collects bytes and hands them to the file in full buffers of a fixed size.
// The writes run on a thread of their own while the next buffer fills: two
// stores take turns, one being filled on the main flow, the other written.
// The result of a write is taken on the main flow when the next buffer is
// handed over, or at flush(); after the first failed write nothing more is
// stored or written.
class DrawingBuffer {
 public:
  // The most a writer formats in place at once.
  static constexpr std::size_t maxPiece = 256;

  // Each store has maxPiece bytes beyond the capacity, so that a piece can
  // always be formatted in place; what passes the capacity is carried over
  // to the next buffer.
  DrawingBuffer(platform::File& file, std::size_t capacity);
  // Waits for the write under way, if any.
  ~DrawingBuffer();
  DrawingBuffer(const DrawingBuffer&) = delete;
  DrawingBuffer& operator=(const DrawingBuffer&) = delete;

  // Appends `size` bytes; an empty append (of an empty run, whose bytes
  // may be a null pointer) does nothing.
  void append(const char* bytes, std::size_t size) {
    if (size == 0) return;
    if (size <= capacity_ - used_) {
      std::memcpy(data_ + used_, bytes, size);
      used_ += size;
    } else {
      appendAcross(bytes, size);
    }
  }

  // Room for up to maxPiece bytes, to be formatted in place and handed back
  // with commit(end of the piece).
  char* reserve() { return data_ + used_; }
  void commit(const char* end) {
    used_ = static_cast<std::size_t>(end - data_);
    if (used_ >= capacity_) carryOver();
  }

  // Writes what is still held and waits for every write; returns the first
  // error (none when none failed).
  platform::RuntimeError flush();
  // Waits for the write under way, writing nothing more; returns the first
  // error. For a drawing given up: its file is then left alone.
  platform::RuntimeError drain();
  // The first failed write's error, once the main flow has learnt it.
  platform::RuntimeError error() const { return error_; }
  // Bytes the file has taken so far.
  std::uint64_t written() const { return written_; }

 private:
  void appendAcross(const char* bytes, std::size_t size);
  void handOver(std::size_t size);
  void carryOver();
  void awaitWrite();
  void writeLoop();

  platform::File& file_;
  std::unique_ptr<char[]> stores_[2];
  int filling_ = 0;       // the store being filled
  char* data_;            // stores_[filling_]
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
  platform::RuntimeError error_ = platform::RuntimeError::none;

  // Shared with the writing thread.
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* pending_ = nullptr;  // a buffer handed over, not yet written
  std::size_t pendingSize_ = 0;
  bool writing_ = false;           // pending or being written
  platform::RuntimeError result_ = platform::RuntimeError::none;  // of the last write
  bool closing_ = false;
  std::thread writer_;
};

// How a writer's file is made.
struct DrawingFileRules {
  const char* extension;
  std::size_t bufferSize;
};

// One drawing file being written: open, segments counted and reported to
// the progress, then put in the place of any old drawing of the name when
// whole, or abandoned with the old drawing left as it was.
class DrawingSession {
 public:
  DrawingSession(DrawingOutput& out, const DrawingFileRules& rules) : out_(out), rules_(rules) {}

  // Starts the replacement of the drawing file; false (after reporting the
  // error) when it cannot be made.
  bool open(const std::string& drawingName, std::uint64_t totalSegments);
  DrawingBuffer& buffer() { return *buffer_; }
  bool stopped() const { return stopped_ || buffer_->error() != platform::RuntimeError::none; }
  void segmentDone() {
    if (++segments_ == nextReport_) reportProgress();
  }
  // Writes out the buffer and, when the drawing is whole, puts the file in
  // its place; otherwise abandons it.
  DrawingResult finish();

 private:
  static constexpr std::uint64_t progressInterval = 4096;
  void reportProgress();
  void fail(platform::RuntimeError code);

  DrawingOutput& out_;
  DrawingFileRules rules_;
  std::string path_;
  std::unique_ptr<platform::Replacement> file_;
  std::unique_ptr<DrawingBuffer> buffer_;
  std::uint64_t segments_ = 0, total_ = 0;
  std::uint64_t nextReport_ = 0;  // no report before open()
  bool stopped_ = false, reported_ = false;
};

// The line sink of a writer: the encoder turns each segment into bytes.
// An encoder has begin(buffer), line(buffer, x1, y1, x2, y2) and
// end(buffer).
template <typename Encoder>
class EncodingSink final : public LineSink {
 public:
  EncodingSink(DrawingSession& session, Encoder& encoder)
      : session_(session), buffer_(session.buffer()), encoder_(encoder), stopped_(session.stopped()) {}
  void line(float x1, float y1, float x2, float y2) override {
    if (stopped_) return;
    encoder_.line(buffer_, x1, y1, x2, y2);
    session_.segmentDone();
    stopped_ = session_.stopped();
  }
  bool stopped() const override { return stopped_; }
  void group(int part) override {
    if constexpr (requires { encoder_.group(buffer_, part); }) encoder_.group(buffer_, part);
  }

 private:
  DrawingSession& session_;
  DrawingBuffer& buffer_;
  Encoder& encoder_;
  bool stopped_;
};

// The whole writer: measures the time, makes the file, streams the
// geometry of the plan through the encoder, finishes the file, sets
// elapsedText. The plan's count of segments is the progress bar's.
template <typename Encoder>
DrawingResult writeDrawingFile(const DrawingPlan& plan, RunState& run, DrawingOutput& out,
                               const DrawingFileRules& rules, Encoder& encoder) {
  const double start = out.clock.now();
  DrawingSession session(out, rules);
  DrawingResult result;
  if (session.open(plan.options.drawingName, out.progress != nullptr ? plan.segments : 0)) {
    encoder.begin(session.buffer());
    // The sink's own type: the tracer calls the encoder directly.
    EncodingSink<Encoder> sink(session, encoder);
    diagram::trace(plan, sink);
    if (!session.stopped()) encoder.end(session.buffer());
    result = session.finish();
  }
  run.elapsedText = elapsedTimeText(out.clock.now() - start);
  return result;
}

}  // namespace travex
