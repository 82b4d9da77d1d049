#include "output/drawing_file.h"

#include "platform/background_thread.h"

namespace travex {

DrawingBuffer::DrawingBuffer(platform::File& file, std::size_t capacity)
    : file_(file),
      stores_{std::make_unique_for_overwrite<char[]>(capacity + maxPiece),
              std::make_unique_for_overwrite<char[]>(capacity + maxPiece)},
      data_(stores_[0].get()),
      capacity_(capacity) {
  writer_ = platform::startBackgroundThread([this] { writeLoop(); });
}

DrawingBuffer::~DrawingBuffer() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writing_; });
    closing_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

void DrawingBuffer::writeLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ != nullptr || closing_; });
    if (pending_ == nullptr) return;
    const std::string_view bytes(pending_, pendingSize_);
    lock.unlock();
    const platform::RuntimeError result = file_.write(bytes);
    lock.lock();
    result_ = result;
    pending_ = nullptr;
    writing_ = false;
    changed_.notify_all();
  }
}

// Waits for the write under way and takes its result.
void DrawingBuffer::awaitWrite() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !writing_; });
  if (pendingSize_ > 0 && error_ == platform::RuntimeError::none) {
    if (result_ == platform::RuntimeError::none) {
      written_ += pendingSize_;
    } else {
      error_ = result_;
    }
  }
  pendingSize_ = 0;
}

// Hands the first `size` bytes of the store being filled to the writing
// thread, once the write before has succeeded, and fills the other store.
void DrawingBuffer::handOver(std::size_t size) {
  awaitWrite();
  if (error_ == platform::RuntimeError::none) {
    {
      std::lock_guard lock(mutex_);
      pending_ = data_;
      pendingSize_ = size;
      writing_ = true;
    }
    changed_.notify_all();
    filling_ ^= 1;
    data_ = stores_[filling_].get();
  }
  used_ = 0;
}

void DrawingBuffer::appendAcross(const char* bytes, std::size_t size) {
  while (size > 0) {
    const std::size_t room = capacity_ - used_;
    const std::size_t piece = size < room ? size : room;
    std::memcpy(data_ + used_, bytes, piece);
    used_ += piece;
    bytes += piece;
    size -= piece;
    if (used_ == capacity_) handOver(capacity_);
  }
}

void DrawingBuffer::carryOver() {
  const std::size_t rest = used_ - capacity_;
  const char* full = data_;
  handOver(capacity_);
  // The writing thread reads only the first capacity_ bytes of the full
  // store: what passed them is copied while it writes.
  if (error_ == platform::RuntimeError::none) {
    std::memcpy(data_, full + capacity_, rest);
    used_ = rest;
  }
}

platform::RuntimeError DrawingBuffer::flush() {
  if (used_ > 0) handOver(used_);
  return drain();
}

platform::RuntimeError DrawingBuffer::drain() {
  awaitWrite();
  return error_;
}

bool DrawingSession::open(const std::string& drawingName, std::uint64_t totalSegments) {
  path_ = platform::hostPath(drawingName + rules_.extension);
  total_ = totalSegments;
  // Not synced: a drawing can always be drawn again from its data file.
  const platform::RuntimeError opened = out_.files.replace(path_, platform::Durability::none, file_);
  if (opened != platform::RuntimeError::none || file_ == nullptr) {
    fail(opened != platform::RuntimeError::none ? opened : platform::RuntimeError::deviceIo);
    return false;
  }
  buffer_ = std::make_unique<DrawingBuffer>(*file_, rules_.bufferSize);
  nextReport_ = out_.progress != nullptr ? progressInterval : 0;
  return true;
}

void DrawingSession::reportProgress() {
  nextReport_ += progressInterval;
  if (!out_.progress->update(segments_, total_)) stopped_ = true;
}

void DrawingSession::fail(platform::RuntimeError code) {
  stopped_ = true;
  if (reported_) return;
  reported_ = true;
  if (out_.reportError) out_.reportError(code);
}

DrawingResult DrawingSession::finish() {
  if (!stopped_) {
    if (const platform::RuntimeError flushed = buffer_->flush(); flushed != platform::RuntimeError::none) fail(flushed);
  } else if (const platform::RuntimeError failed = buffer_->drain(); failed != platform::RuntimeError::none) {
    fail(failed);
  }
  // An unfinished drawing never takes the old one's place; the first error
  // was reported.
  if (stopped_) {
    file_->abandon();
  } else if (const platform::RuntimeError committed = file_->commit(); committed != platform::RuntimeError::none) {
    fail(committed);
  }
  file_.reset();
  DrawingResult result;
  result.complete = !stopped_;
  result.segments = segments_;
  result.bytes = buffer_->written();
  return result;
}

}  // namespace travex
