/*
 * Drives the whole program flow with scripted keys and checks the screen, the records and the
 * recorded file events afterwards. The cycle has no normal return, so each run is expected to stop
 * at End::waiting, which even an empty script reaches. Scripts are joined from one piece for each
 * screen, in the order a pass shows them. The fixture is itself a run; tests that need a second,
 * independent one create a local CycleRun.
 */
#include "cycle/main_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cycle_testing.h"

namespace travex::testing {
namespace {

using namespace platform;
using Kind = FileEvent::Kind;

struct MainCycle : ::testing::Test, CycleRun {};

TEST_F(MainCycle, StartUpSetsTheAnswersAndTheColoursOfTheDisplay) {
  for (bool monochrome : {false, true}) {
    CycleRun c;
    c.t.console.setMonochrome(monochrome);
    // These values differ from the start-up ones, so the checks below show that start-up
    // overwrites them.
    c.records->options.shearWanted = "N";
    c.records->options.hatched = "N";
    c.records->run.foreground = 3;
    ASSERT_EQ(c.run({}), End::waiting);
    EXPECT_EQ(c.records->options.shearWanted, "S");
    EXPECT_EQ(c.records->options.hatched, "S");
    EXPECT_EQ(c.records->run.foreground, 15);
    EXPECT_EQ(c.records->run.background, monochrome ? 0 : 1);
    // The background is in the high four bits and the foreground in the low ones: 1 and 15 give
    // 0x1F.
    EXPECT_EQ(c.t.attr(5, 12), monochrome ? 0x0F : 0x1F);
    EXPECT_EQ(shownScreen(c.t), "opening");
  }
}

TEST_F(MainCycle, ATypicalPassOpensOnlyTheDrawingAndWritesItUnderPleaseWait) {
  ASSERT_EQ(run(join({openingNN, afterOpening})), End::waiting);
  // Nothing opened before the drawing's test; the test opens it for reading.
  ASSERT_GE(files.events.size(), 2u);
  EXPECT_EQ(files.events[0].kind, Kind::open);
  EXPECT_EQ(files.events[0].path, "TRAVE.DXF");
  EXPECT_EQ(files.events[0].mode, OpenMode::read);
  // At the drawing stage the handler takes a missing file as no error, so the pass goes on to the
  // output without a beep.
  EXPECT_EQ(files.events[0].result, platform::RuntimeError::fileNotFound);
  EXPECT_EQ(t.speaker.beeps, 0);
  ASSERT_EQ(writerCalls.size(), 1u);
  // Column 31 is index 30 in the row's text, and the message is 17 characters long.
  EXPECT_EQ(writerCalls[0].row22.substr(30, 17), " Attendere Prego ");
  EXPECT_TRUE(writerCalls[0].progress);
  EXPECT_EQ(writerCalls[0].openFiles, 0u);
  EXPECT_GT(files.content("TRAVE.DXF").size(), 1000u);
  EXPECT_EQ(files.openFiles(), 0u);
  // The next pass: every flag back to 1, the elapsed time on the opening screen.
  EXPECT_EQ(shownScreen(t), "opening");
  EXPECT_NE(t.row(20).find("Tempo Di Elaborazione"), std::string::npos) << t.screen();
  EXPECT_EQ(records->run.elapsedText, "00:00:00");
  const ScreenFlags& f = records->flags;
  EXPECT_EQ(f.showCounts + f.showLengths + f.showLoads + f.showOptions + f.loadsFromFirst, 5);
  EXPECT_EQ(records->fileStage, fileStage::none);
}

TEST_F(MainCycle, TheNextPassStartsFromTheValuesOfTheLast) {
  const Script secondPass = join({openingNN, afterOpening, {keyEnter}, openingNN});
  ASSERT_EQ(run(secondPass), End::waiting);
  EXPECT_EQ(records->run.showElapsed, 0);
  EXPECT_EQ(shownScreen(t), "counts");
  EXPECT_EQ(t.text(14, 60, 61), "2\u2592");
  EXPECT_EQ(t.text(16, 60, 61), "2\u2592");
  // Straight through with PgDn, two conditions: the same drawing again.
  CycleRun again;
  // The five PgDn leave the counts, the lengths, the loads of each of the two conditions, and the
  // options.
  ASSERT_EQ(again.run(join({secondPass, {keyPgDn, keyPgDn, keyPgDn, keyPgDn, keyPgDn}})), End::waiting);
  EXPECT_EQ(writerCalls.size(), 2u);
  std::vector<std::string> drawings;
  for (const FileEvent& e : again.files.events) {
    if (e.path != "TRAVE.DXF") continue;
    // A replace event starts a new drawing and the writes after it are appended to it. The opening
    // that tests the file is neither kind, so it adds nothing.
    if (e.kind == Kind::replace) drawings.emplace_back();
    if (e.kind == Kind::write) drawings.back() += e.bytes;
  }
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_EQ(drawings[0], drawings[1]);
  EXPECT_EQ(shownScreen(again.t), "opening");
}

// Going back: PgUp on a screen, the screen the next pass shows first, with
// the cursor and the values kept, and the screen PgDn goes on to from there.
struct GoingBack {
  const char* from;
  Script keys;
  const char* shown;
  std::pair<int, int> cursor;
  std::vector<Placed> kept;
  const char* onward;
};

Script typedThenPgUp(const Script& screen) {
  Script keys = screen;
  // The last key is the one that would go on to the next screen. Replacing it leaves the typed
  // values in place before going back; the script must not be empty.
  keys.back() = keyPgUp;
  return keys;
}

TEST_F(MainCycle, PgUpOnEachScreenShowsTheScreenBeforeWithItsValues) {
  const GoingBack cases[] = {
      {"counts", join({openingNN, typedThenPgUp(counts)}), "opening", {10, 58}, {{10, 58, "N"}, {14, 58, "N"}},
       "counts"},
      {"lengths", join({openingNN, counts, typedThenPgUp(lengths)}), "counts", {14, 60},
       {{14, 60, "2"}, {16, 60, "2"}}, "lengths"},
      {"loads", join({openingNN, counts, lengths, typedThenPgUp(loadsOfCondition1)}), "lengths", {5, 50},
       {{5, 50, "5"}, {6, 50, "4"}}, "loads"},
      {"options", join({openingNN, counts, lengths, loads, typedThenPgUp(optionsKeys)}), "loads", {5, 31},
       {{1, 23, "  CONDIZIONE DI CARICO NUMERO   2 "}, {5, 31, "80"}}, "options"},
  };
  for (const GoingBack& c : cases) {
    SCOPED_TRACE(std::string("PgUp on ") + c.from);
    CycleRun back;
    ASSERT_EQ(back.run(c.keys), End::waiting);
    EXPECT_EQ(shownScreen(back.t), c.shown) << back.t.screen();
    EXPECT_EQ(back.cursor(), c.cursor) << back.t.screen();
    expectTexts(back.t, c.kept);
    // The same keys are replayed in a new run with PgDn added, since the checks above need the
    // state before that key.
    CycleRun onward;
    ASSERT_EQ(onward.run(join({c.keys, {keyPgDn}})), End::waiting);
    EXPECT_EQ(shownScreen(onward.t), c.onward) << onward.t.screen();
    EXPECT_EQ(onward.t.speaker.beeps, 0);
    EXPECT_TRUE(writerCalls.empty());
    // This holds for the options screen too: PgUp there skips the drawing's test opening, and the
    // pass restarts before any output.
    EXPECT_TRUE(onward.files.events.empty());
  }
}

}  // namespace
}  // namespace travex::testing
