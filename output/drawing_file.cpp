#include "output/drawing_file.h"

namespace travex {

void DrawingBuffer::writeFull() {
  if (error_ == 0) {
    error_ = file_.write(std::string_view(data_.get(), used_));
    if (error_ == 0) written_ += used_;
  }
  used_ = 0;
}

void DrawingBuffer::appendAcross(const char* bytes, std::size_t size) {
  while (size > 0) {
    const std::size_t room = capacity_ - used_;
    const std::size_t piece = size < room ? size : room;
    std::memcpy(data_.get() + used_, bytes, piece);
    used_ += piece;
    bytes += piece;
    size -= piece;
    if (used_ == capacity_) writeFull();
  }
}

void DrawingBuffer::carryOver() {
  const std::size_t rest = used_ - capacity_;
  used_ = capacity_;
  writeFull();
  std::memmove(data_.get(), data_.get() + capacity_, rest);
  used_ = rest;
}

int DrawingBuffer::flush() {
  if (used_ > 0) writeFull();
  return error_;
}

bool DrawingSession::open(const std::string& drawingName, std::uint64_t totalSegments) {
  path_ = platform::hostPath(drawingName + rules_.extension);
  total_ = totalSegments;
  // Not synced: a drawing can always be drawn again from its data file.
  const int opened = out_.files.replace(path_, platform::Durability::none, file_);
  if (opened != platform::runtimeError::none || file_ == nullptr) {
    fail(opened != platform::runtimeError::none ? opened : platform::runtimeError::deviceIo);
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

void DrawingSession::fail(int code) {
  stopped_ = true;
  if (reported_) return;
  reported_ = true;
  if (out_.reportError) out_.reportError(code);
}

DrawingResult DrawingSession::finish() {
  if (!stopped_) {
    if (const int flushed = buffer_->flush(); flushed != platform::runtimeError::none) fail(flushed);
  } else if (buffer_->error() != platform::runtimeError::none) {
    fail(buffer_->error());
  }
  // An unfinished drawing never takes the old one's place; the first error
  // was reported.
  if (stopped_) {
    file_->abandon();
  } else if (const int committed = file_->commit(); committed != platform::runtimeError::none) {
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
