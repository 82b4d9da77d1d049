#include "output/drawing_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace travex {
namespace {

using code = platform::RuntimeError;

// A file that keeps what it is given, one write at a time, in order; its
// first write can be held until the test lets it go, and one write can fail.
class HeldFile : public platform::File {
 public:
  platform::RuntimeError write(std::string_view bytes) override {
    std::unique_lock lock(mutex_);
    ++calls_;
    if (holdFirst_ && calls_ == 1) {
      // A writer that wrote on the main flow would wait here for the test,
      // which runs on that flow: after a while the write goes on unreleased.
      releasedInTime_ = released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
    }
    if (calls_ == failing_) return failCode_;
    content_.append(bytes);
    return code::none;
  }
  platform::RuntimeError read(char*, std::size_t, std::size_t& got) override { return got = 0, code::none; }
  platform::RuntimeError close() override { return code::none; }

  void holdFirstWrite() { holdFirst_ = true; }
  void letGo() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  void failWrite(int call, platform::RuntimeError failure) { failing_ = call, failCode_ = failure; }
  std::string content() {
    std::lock_guard lock(mutex_);
    return content_;
  }
  int calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  bool releasedInTime() {
    std::lock_guard lock(mutex_);
    return releasedInTime_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool holdFirst_ = false, release_ = false, releasedInTime_ = false;
  int calls_ = 0, failing_ = 0;
  platform::RuntimeError failCode_ = code::none;
  std::string content_;
};

// The main flow goes on filling the next buffer while the last one is
// being written, and the file gets the bytes in order.
TEST(DrawingBuffer, FillsTheNextBufferWhileTheLastIsWritten) {
  HeldFile file;
  file.holdFirstWrite();
  DrawingBuffer buffer(file, 64);
  buffer.append(std::string(64, 'a').data(), 64);  // full: handed to the writing thread
  buffer.append(std::string(40, 'b').data(), 40);  // the other store
  file.letGo();
  EXPECT_EQ(buffer.flush(), code::none);
  EXPECT_TRUE(file.releasedInTime());
  EXPECT_EQ(file.content(), std::string(64, 'a') + std::string(40, 'b'));
  EXPECT_EQ(buffer.written(), 104u);
}

// Pieces formatted in place pass the end of a store; what passed it starts
// the other store, so the file reads as the pieces in order.
TEST(DrawingBuffer, CarriesWhatPassesAStoreIntoTheNext) {
  HeldFile file;
  DrawingBuffer buffer(file, 16);
  std::string expected;
  for (int k = 0; k < 100; ++k) {
    const std::string piece(static_cast<std::size_t>(1 + k % 9), static_cast<char>('0' + k % 10));
    char* out = buffer.reserve();
    for (char c : piece) *out++ = c;
    buffer.commit(out);
    expected += piece;
  }
  EXPECT_EQ(buffer.flush(), code::none);
  EXPECT_EQ(file.content(), expected);
  EXPECT_EQ(buffer.written(), expected.size());
}

// An empty append stores nothing and touches nothing, whatever its pointer:
// a run of the drawing that draws nothing (a load condition left out) has
// no bytes and no store at all.
TEST(DrawingBuffer, AnEmptyAppendIsANoOp) {
  HeldFile file;
  DrawingBuffer buffer(file, 16);
  buffer.append(nullptr, 0);
  buffer.append("ab", 2);
  buffer.append(nullptr, 0);
  const std::string full(14, 'c');
  buffer.append(full.data(), full.size());  // exactly full
  buffer.append(nullptr, 0);
  EXPECT_EQ(buffer.flush(), code::none);
  EXPECT_EQ(file.content(), "ab" + full);
  EXPECT_EQ(buffer.written(), 16u);
}

// The failure of a write reaches the main flow once, at the next hand-over
// or at the flush, and no write follows it.
TEST(DrawingBuffer, NoWriteFollowsAFailedOne) {
  HeldFile file;
  file.failWrite(2, code::diskFull);
  DrawingBuffer buffer(file, 16);
  const std::string bytes(16, 'x');
  for (int k = 0; k < 6; ++k) buffer.append(bytes.data(), bytes.size());
  EXPECT_EQ(buffer.error(), code::diskFull);  // known by the third hand-over
  EXPECT_EQ(buffer.flush(), code::diskFull);
  EXPECT_EQ(file.calls(), 2);
  EXPECT_EQ(file.content(), bytes);
  EXPECT_EQ(buffer.written(), 16u);
}

// A drawing given up waits for the write under way and writes nothing of
// what is still held.
TEST(DrawingBuffer, DrainingWritesNothingMore) {
  HeldFile file;
  DrawingBuffer buffer(file, 16);
  const std::string bytes(16, 'y');
  buffer.append(bytes.data(), bytes.size());
  buffer.append("zz", 2);
  EXPECT_EQ(buffer.drain(), code::none);
  EXPECT_EQ(file.content(), bytes);
  EXPECT_EQ(file.calls(), 1);
}

}  // namespace
}  // namespace travex
