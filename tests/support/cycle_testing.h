// Running the main cycle on the test console and an in-memory file system
// from a key script: the typical pass screen by screen, which screen is on
// display, and what the drawing writer saw when it was called.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/editions.h"
#include "cycle/main_cycle.h"
#include "tests/support/screen_testing.h"
#include "output/dxf_writer.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_console.h"

namespace travex::testing {


// The keys of the typical pass, screen by screen: nothing read or recorded,
// 2 spans of 5 and 4 m, 2 load conditions, the drawing TRAVE.
inline const Script openingNN = {"N", platform::keyEnter, "N", platform::keyPgDn};
inline const Script counts = {"2", platform::keyEnter, "2", platform::keyPgDn};
inline const Script lengths = {"5", platform::keyEnter, "4", platform::keyPgDn};
inline const Script loadsOfCondition1 = {"100", platform::keyEnter, "-200", platform::keyEnter, "-300", platform::keyEnter,
                                  "150", platform::keyEnter, "-300", platform::keyEnter, "-100", platform::keyEnter, platform::keyPgDn};
inline const Script loadsOfCondition2 = {"80", platform::keyEnter, "0", platform::keyEnter, "-50", platform::keyEnter,
                                  "60", platform::keyEnter, "-50", platform::keyEnter, "0", platform::keyEnter, platform::keyPgDn};
inline const Script optionsKeys = {"S", platform::keyEnter, "100", platform::keyEnter, "100", platform::keyEnter, "100", platform::keyEnter,
                        "20", platform::keyEnter, "S", platform::keyEnter, "TRAVE", platform::keyPgDn};

inline Script join(std::initializer_list<Script> parts) {
  Script all;
  for (const Script& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline const Script loads = join({loadsOfCondition1, loadsOfCondition2});

inline const Script afterOpening = join({counts, lengths, loads, optionsKeys});

// The screen on display, by a text only it shows.
inline std::string shownScreen(const TestConsole& t) {
  const struct {
    int row;
    const char* text;
    const char* name;
  } marks[] = {{10, "Vuoi utilizzare", "opening"},     {14, "Inserisci il  numero", "counts"},
               {2, "LUNGHEZZA DELLE CAMPATE", "lengths"}, {1, "CONDIZIONE DI CARICO", "loads"},
               {6, "Diagramma del Taglio", "options"}};
  for (const auto& m : marks)
    if (t.row(m.row).find(m.text) != std::string::npos) return m.name;
  return "none";
}

// What the screen showed when the drawing writer was called.
struct WriterCall {
  std::string row22;
  bool progress = false;
  std::size_t openFiles = 0;
};
inline const TestConsole* watchedConsole = nullptr;
inline const MemoryFileSystem* watchedFiles = nullptr;
inline std::vector<WriterCall> writerCalls;

inline DrawingResult watchedWriter(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
  writerCalls.push_back({watchedConsole->row(22), out.progress != nullptr, watchedFiles->openFiles()});
  return dxf::writeDrawing(beam, options, run, out);
}

inline Edition watchedEdition() {
  Edition edition = dxfEdition();
  edition.writeDrawing = &watchedWriter;
  return edition;
}

struct CycleRun {
  TestConsole t;
  MemoryFileSystem files;
  ManualClock clock;
  std::unique_ptr<Records> records = std::make_unique<Records>();
  Services services{t.ui, files, clock};

  CycleRun() {
    watchedConsole = &t;
    watchedFiles = &files;
    writerCalls.clear();
  }

  // Runs the cycle until the script runs out (End::waiting) or Esc ends it.
  End run(const Script& script, const Edition& edition = watchedEdition()) {
    play(t.keyboard, script);
    try {
      mainCycle(services, edition, *records);
    } catch (const platform::ProgramEnd&) {
      return End::programEnded;
    } catch (const ScriptExhausted&) {
      return End::waiting;
    }
    return End::returned;
  }
  std::vector<std::string> openedPaths() const {
    std::vector<std::string> paths;
    for (const FileEvent& e : files.events)
      if (e.kind == FileEvent::Kind::open || e.kind == FileEvent::Kind::replace) paths.push_back(e.path);
    return paths;
  }
  std::pair<int, int> cursor() const { return {t.console.cursorRow(), t.console.cursorColumn()}; }
};

}  // namespace travex::testing
