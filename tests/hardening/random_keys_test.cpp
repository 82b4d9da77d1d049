// Random keys through the whole program: the main cycle of each edition on
// the test console with a seeded random keyboard, in-memory files that fail
// now and then as disks and names do, and a manual clock. While the program
// waits for each key the cursor, the held texts, the answers and the counts
// are checked; every drawing is checked for what the screens must have
// refused. A short run by default; long runs and replays on demand:
//
//   TRAVEX_FUZZ_KEYS=100000 travex_tests --gtest_filter='RandomKeys*'
//   TRAVEX_FUZZ_SEED=1234   travex_tests --gtest_filter='RandomKeys*'

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/editions.h"
#include "cycle/main_cycle.h"
#include "output/geometry.h"
#include "platform/program_end.h"
#include "tests/hardening/both_editions.h"
#include "tests/hardening/faulty_files.h"
#include "tests/hardening/invariants.h"
#include "tests/hardening/random_keyboard.h"
#include "tests/hardening/sanitizer.h"
#include "tests/hardening/test_files.h"
#include "tests/hardening/watchdog.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_console.h"

namespace travex::hardening {
namespace {

std::size_t environmentNumber(const char* name, std::size_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

// Drawings larger than this are checked, then written with shorter spans,
// so that a random beam of millions of segments does not hold up the run.
constexpr std::uint64_t writtenSegmentsLimit = 60000;

// Beam data files under names the walk types often (answers S and N,
// digits), most of them with values the screens would refuse.
void seedDataFiles(testing::MemoryFileSystem& files) {
  std::string longName(50, 'X');
  files.files["S.cad"] = dataFile("25", "2", 25, 2, "0", "123456789012", "0", longName, "X");
  files.files["s.cad"] = dataFile("2.5", "1", 2, 1, "3", "100", "100", "FRAZ", "S");
  files.files["1.cad"] = dataFile("-1", "0", 0, 0, "1", "1", "1", "NEG", "N");
  files.files["5.cad"] = dataFile("3", "2", 3, 2, "4", "-250", "100", "P5", "S");
  files.files["N.cad"] = " 99 ,99, 1 ,";  // cut short: the program ends with its standard text
}

// About how many segments a drawing has, from the sampling and hatching
// steps, without walking the samples (a random beam may need billions).
double roughSegments(const Beam& beam, const DrawingOptions& o) {
  double scale = std::fabs(o.lengthScale);
  double step = scale < 20 ? 0.01 : scale < 50 ? 0.02 : scale < 100 ? 0.05 : 0.1;
  double hatchStep = (scale < 50 ? 0.5 : 0.25) * scale / 100;
  bool hatched = o.hatched == "S" || o.hatched == "s";
  double total = 2;
  for (int i = 1; i <= static_cast<int>(beam.spanCount); ++i) {
    double length = std::fabs(beam.spanLength[i]);
    total += beam.conditionCount * (length / step + (hatched ? 2 * length / hatchStep : 0) + 6);
  }
  return total;
}

struct Stats {
  std::size_t sessions = 0, drawings = 0, shrunk = 0, faulted = 0, helpSeen = 0, deepest = 0;
};

class FuzzRun;
FuzzRun* activeRun = nullptr;

class FuzzRun {
 public:
  FuzzRun(const Edition& edition, std::uint32_t seed, std::size_t keys)
      : realEdition_(edition), edition_(edition), seed_(seed), keys_(keys),
        keyboard_(seed, 0, [this] { observe(); }) {
    edition_.writeDrawing = &FuzzRun::checkedWriter;
    seedDataFiles(files_);
  }

  void run() {
    activeRun = this;
    while (keyboard_.taken() < keys_ && failure_.empty()) {
      keyboard_.refill(keys_ - keyboard_.taken());
      records_ = std::make_unique<Records>();
      ++stats_.sessions;
      try {
        mainCycle(services_, edition_, *records_);
        fail("mainCycle returned");
      } catch (const platform::ProgramEnd&) {
        // The user pressed Esc, or a data file ended the program.
      } catch (const KeysNeverEnded& e) {
        fail("the program still wanted keys after " + std::to_string(e.keys) + " keys (the closing keys did not end it)");
      } catch (const Stop&) {
      } catch (const std::exception& e) {
        fail(std::string("the program threw ") + e.what());
      }
    }
    activeRun = nullptr;
  }

  const std::string& failure() const { return failure_; }
  const Stats& stats() const { return stats_; }
  std::size_t keysTaken() const { return keyboard_.taken(); }
  const FaultyFiles& files() const { return faultyFiles_; }

 private:
  struct Stop {};

  void fail(const std::string& what) {
    if (!failure_.empty()) return;
    failure_ = std::string(realEdition_.programName) + " seed " + std::to_string(seed_) + ", key " +
               std::to_string(keyboard_.taken()) + ": " + what + "\nlast keys: " + keyboard_.recentKeys() +
               "\nread \"" + records_->choice.readName + "\", recorded \"" + records_->choice.recordName +
               "\"\nscreen:\n" + screenText();
  }

  [[noreturn]] void stop(const std::string& what) {
    fail(what);
    throw Stop{};
  }

  std::string screenText() const {
    std::string out;
    for (int r = 1; r <= platform::screenRows; ++r) out += console_.rowText(r) + "\n";
    return out;
  }

  // A beam data file written by either edition can be read by both: a
  // span length or load read from a file may be as long as the wider
  // edition's field; the screens show it cut to their own field.
  static const EntryLayout& widestFields() {
    static const EntryLayout widest = [] {
      EntryLayout l = dxfEdition().layout;
      l.lengthLastColumn = std::max(l.lengthLastColumn, dxbEdition().layout.lengthLastColumn);
      l.loadWidth = std::max(l.loadWidth, dxbEdition().layout.loadWidth);
      return l;
    }();
    return widest;
  }

  // While the program waits for a key.
  void observe() {
    const EntryLayout& layout = edition_.layout;
    std::string fault = cursorFault(console_, layout, records_->beam);
    // Every held text, every few keys (and before every drawing): a text too
    // long stays in the records until its field is edited again.
    if (fault.empty() && ++observed_ % 8 == 0) fault = heldTextFault(*records_, widestFields());
    ScreenName screen = screenShown(console_);
    if (fault.empty() && !helpOpen(console_) &&
        screen != ScreenName::opening && screen != ScreenName::unknown) {
      fault = choiceFault(records_->choice);
      if (fault.empty() && screen != ScreenName::counts) fault = countsFault(records_->beam);
      if (!fault.empty()) fault = std::string("the ") + screenLabel(screen) + " screen is showing with " + fault;
    }
    if (!fault.empty()) stop(fault);
    // The help window closes only with F1: make it likelier there, so that
    // the walk does not spend its keys paging the help.
    keyboard_.favour(platform::keyF1, helpOpen(console_) ? 20 : 0);
    if (helpOpen(console_)) ++stats_.helpSeen;
    stats_.deepest = std::max(stats_.deepest, static_cast<std::size_t>(screen));
  }

  static DrawingResult checkedWriter(const Beam& beam, const DrawingOptions& options, RunState& run,
                                     DrawingOutput& out) {
    return activeRun->draw(beam, options, run, out);
  }

  DrawingResult draw(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
    ++stats_.drawings;
    std::string fault = drawingInputFault(beam, options);
    if (fault.empty()) fault = heldTextFault(*records_, widestFields());
    if (!fault.empty()) stop("a drawing was written with " + fault);
    if (roughSegments(beam, options) > writtenSegmentsLimit) {
      // Too large to write here: the same loads and moments on spans of at
      // most 2 m at length scale 100 go through the writer instead.
      ++stats_.shrunk;
      Beam shorter = beam;
      DrawingOptions coarser = options;
      coarser.lengthScale = 100;
      for (float& length : shorter.spanLength)
        if (std::fabs(length) > 2) length = std::copysign(2.0f, length);
      return write(shorter, coarser, run, out);
    }
    return write(beam, options, run, out);
  }

  DrawingResult write(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
    std::uint64_t segments = planDrawing(beam, options).segments;
    std::uint64_t faultsBefore = faultyFiles_.faults;
    DrawingResult result = realEdition_.writeDrawing(beam, options, run, out);
    bool faulted = faultyFiles_.faults != faultsBefore;
    if (faulted) ++stats_.faulted;
    if (!faulted && (!result.complete || result.segments != segments))
      stop("the drawing of " + std::to_string(segments) + " segments came out " +
           (result.complete ? "complete" : "incomplete") + " with " + std::to_string(result.segments));
    // Keep memory bounded: the drawings are checked, not kept.
    for (auto it = files_.files.begin(); it != files_.files.end();)
      it = it->first.ends_with(realEdition_.extension) ? files_.files.erase(it) : std::next(it);
    files_.events.clear();
    return result;
  }

  const Edition& realEdition_;
  Edition edition_;
  std::uint32_t seed_;
  std::size_t keys_;
  platform::Console console_;
  RandomKeyboard keyboard_;
  testing::CountingSpeaker speaker_;
  testing::CountingDisplay display_;
  Ui ui_{console_, display_, keyboard_, speaker_};
  testing::MemoryFileSystem files_;
  FaultyFiles faultyFiles_{files_, seed_, 400};
  testing::ManualClock clock_;
  Services services_{ui_, faultyFiles_, clock_};
  std::unique_ptr<Records> records_;
  std::string failure_;
  Stats stats_;
  std::size_t observed_ = 0;
};

class RandomKeys : public ::testing::TestWithParam<EditionCase> {};

TEST_P(RandomKeys, NoCrashNoHangAndEveryInvariantHolds) {
  const Edition& edition = GetParam().edition();
#ifdef TRAVEX_ASAN
  constexpr std::size_t shortRun = 8000;  // some ten times slower under the sanitizers
#else
  constexpr std::size_t shortRun = 20000;
#endif
  std::size_t keys = environmentNumber("TRAVEX_FUZZ_KEYS", shortRun);
  std::vector<std::uint32_t> seeds;
  if (std::size_t seed = environmentNumber("TRAVEX_FUZZ_SEED", 0); seed != 0)
    seeds.push_back(static_cast<std::uint32_t>(seed));
  else
    seeds = {1, 2, 3, 4, 5};
  for (std::uint32_t seed : seeds) {
    SCOPED_TRACE("replay with TRAVEX_FUZZ_SEED=" + std::to_string(seed) + " TRAVEX_FUZZ_KEYS=" + std::to_string(keys));
    Watchdog watchdog(std::string(edition.programName) + " seed " + std::to_string(seed) +
                          " (replay with TRAVEX_FUZZ_SEED=" + std::to_string(seed) + ")",
                      std::chrono::seconds(60 + keys / 500));
    FuzzRun run(edition, seed, keys);
    run.run();
    const Stats& s = run.stats();
    std::printf("[ fuzz     ] %s seed %u: %zu keys, %zu sessions, %zu drawings (%zu shrunk to be written, %zu hit by "
                "a failed write), %llu file faults, %llu data files opened, "
                "help seen %zu times, deepest screen %s\n",
                std::string(edition.programName).c_str(), seed, run.keysTaken(), s.sessions, s.drawings, s.shrunk, s.faulted,
                static_cast<unsigned long long>(run.files().faults),
                static_cast<unsigned long long>(run.files().dataFileOpens),
                s.helpSeen, screenLabel(static_cast<ScreenName>(s.deepest)));
    ASSERT_EQ(run.failure(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, RandomKeys, bothEditions(), editionName);

}  // namespace
}  // namespace travex::hardening
