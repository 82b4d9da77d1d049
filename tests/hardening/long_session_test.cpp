// A long session: a thousand passes of the main cycle in one run, each one
// typing, recording the beam data file, reading it back and drawing, with
// the heap measured at the start of every pass. What is measured is the
// number of bytes allocated and not yet freed: mallinfo2's in-use bytes, or
// under AddressSanitizer the sanitizer allocator's own count.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "apps/editions.h"
#include "cycle/main_cycle.h"
#include "platform/program_end.h"
#include "tests/hardening/both_editions.h"
#include "tests/hardening/invariants.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_console.h"

#include "tests/hardening/sanitizer.h"
#ifdef TRAVEX_ASAN
// The sanitizer runtime's count (gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace travex::hardening {
namespace {

std::size_t heapInUse() {
#ifdef TRAVEX_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

using platform::Key;
using testing::FileEvent;

// The keys of one pass, from the opening screen to the drawing, as a user
// types them (the same in both editions); each pass changes one load and so records,
// reads back and draws a beam that differs from the pass before.
class PassKeyboard : public platform::Keyboard {
 public:
  PassKeyboard(platform::Console& console, testing::MemoryFileSystem& files, std::string drawing, int passes)
      : console_(console), files_(files), drawing_(std::move(drawing)), passes_(passes) {
    heap_.reserve(static_cast<std::size_t>(passes) + 1);  // the measurement itself must not grow
  }

  Key waitKey() override {
    if (keys_.empty()) nextPass();
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::optional<Key> pollKey() override { return std::nullopt; }

  int passesDone() const { return done_; }
  const std::vector<std::size_t>& heap() const { return heap_; }
  const std::string& fault() const { return fault_; }

 private:
  void type(std::string_view text) {
    for (char c : text) keys_.push_back(Key::character(static_cast<std::uint8_t>(c)));
  }
  void press(std::initializer_list<Key> keys) { keys_.insert(keys_.end(), keys); }

  // The value typed over Q of span 1 in condition 1 in pass `pass`.
  static std::string loadOfPass(int pass) { return std::to_string(100 + pass % 900); }

  void nextPass() {
    using namespace platform;
    if (done_ > 0) checkPass();
    // The run keeps nothing of what the test looked at.
    files_.events.clear();
    heap_.push_back(heapInUse());
    if (done_ == passes_ || !fault_.empty()) {
      press({keyEnter, keyEsc});  // leave the elapsed-time wait, then end
      return;
    }
    ++done_;
    if (done_ == 1) {
      // Nothing read; record as LUNGA; 2 spans of 5 and 4 m, 2 conditions.
      type("N");
      press({keyEnter});
      type("S");
      press({keyEnter});
      type("LUNGA");
      press({keyPgDn});
      type("2");
      press({keyEnter});
      type("2");
      press({keyPgDn});
      type("5");
      press({keyEnter});
      type("4");
      press({keyPgDn});
      for (int condition = 1; condition <= 2; ++condition) {
        for (const char* value : {"100", "-200", "-300", "150", "-300", "-100"}) {
          type(value);
          press({keyEnter});
        }
        press({keyPgDn});
      }
      type("S");
      press({keyEnter});
      for (const char* value : {"100", "100", "100", "20"}) {
        type(value);
        press({keyEnter});
      }
      type("S");
      press({keyEnter});
      type("LUNGA");
      press({keyPgDn});
      return;
    }
    // Leave the elapsed time, read LUNGA back and record it again.
    press({keyEnter});
    type("S");
    press({keyEnter});
    type("LUNGA");
    press({keyEnter, keyEnter, keyPgDn});
    // Counts and lengths as read; a new Q for span 1 of condition 1.
    press({keyPgDn, keyPgDn});
    type(loadOfPass(done_));
    press({keyPgDn, keyPgDn});
    // The options as read.
    press({keyPgDn});
  }

  // At the elapsed-time wait after pass done_: the pass drew, recorded the
  // load it typed and read back the one before.
  void checkPass() {
    if (!fault_.empty()) return;
    std::string where = "after pass " + std::to_string(done_) + ": ";
    if (!rowHas(console_, 20, "Tempo Di Elaborazione")) {
      fault_ = where + "no elapsed time on the opening screen; row 20 is \"" + console_.rowText(20) + "\"";
      return;
    }
    std::string load = done_ == 1 ? "100" : loadOfPass(done_);
    if (files_.content("LUNGA.cad").find(" " + load + " ," + load + ",") == std::string::npos)
      fault_ = where + "LUNGA.cad does not hold Q " + load + ": " + files_.content("LUNGA.cad");
    else if (files_.content(drawing_).size() < 100 || files_.count(FileEvent::Kind::open, drawing_) == 0)
      fault_ = where + "no drawing " + drawing_ + " in this pass";
    else if (done_ > 1 && files_.count(FileEvent::Kind::read, "LUNGA.cad") == 0)
      fault_ = where + "LUNGA.cad was not read back";
  }

  platform::Console& console_;
  testing::MemoryFileSystem& files_;
  std::string drawing_;
  int passes_;
  int done_ = 0;
  std::deque<Key> keys_;
  std::vector<std::size_t> heap_;
  std::string fault_;
};

class LongSession : public ::testing::TestWithParam<EditionCase> {};

TEST_P(LongSession, AThousandPassesKeepTheHeapFlat) {
  const Edition& edition = GetParam().edition();
  const char* wanted = std::getenv("TRAVEX_SESSION_PASSES");  // a longer session on demand
  const int passes = wanted != nullptr && std::atoi(wanted) > 10 ? std::atoi(wanted) : 1000;
  platform::Console console;
  testing::MemoryFileSystem files;
  PassKeyboard keyboard(console, files, "LUNGA" + std::string(edition.extension), passes);
  testing::CountingSpeaker speaker;
  testing::ManualClock clock;
  testing::CountingDisplay display;
  Ui ui{console, display, keyboard, speaker};
  Services services{ui, files, clock};
  auto records = std::make_unique<Records>();
  bool ended = false;
  try {
    mainCycle(services, edition, *records);
  } catch (const platform::ProgramEnd&) {
    ended = true;
  }
  ASSERT_TRUE(ended);
  ASSERT_EQ(keyboard.fault(), "");
  ASSERT_EQ(keyboard.passesDone(), passes);
  EXPECT_EQ(speaker.beeps, 0);
  // The heap at the start of pass 10 (after every buffer and table of the
  // run has been made once) against the heap after the last pass.
  const std::vector<std::size_t>& heap = keyboard.heap();
  ASSERT_EQ(heap.size(), static_cast<std::size_t>(passes) + 1);
  long long growth = static_cast<long long>(heap.back()) - static_cast<long long>(heap[10]);
  std::printf("[ heap     ] in use at pass 10: %zu bytes, after pass %d: %zu bytes (%+lld)\n", heap[10], passes,
              heap.back(), growth);
  EXPECT_LE(growth, 1024) << "the heap grew over " << passes - 10 << " passes";
}

INSTANTIATE_TEST_SUITE_P(BothEditions, LongSession, bothEditions(), editionName);

}  // namespace
}  // namespace travex::hardening
