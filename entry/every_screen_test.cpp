// What all five data-entry screens do alike: a screen whose show flag is 0
// skips itself once, and Esc in any field ends the program on a cleared
// screen.
#include <gtest/gtest.h>

#include "tests/support/screen_testing.h"
#include "entry/screens.h"

namespace travex::testing {
namespace {

using namespace platform;

// One row per screen, so a single test body can run them all. The lambda in call hides the
// differing parameter lists: each picks what its screen needs out of one Records.
struct ScreenEntry {
  const char* name;
  // A pointer to member, since the flag belongs to the Records that a test builds afresh for each
  // run.
  float ScreenFlags::*showFlag;
  void (*call)(Ui&, const EntryLayout&, Records&);
  std::vector<Script> escScripts;  // each ends with Esc in some field
  // High digit background, low digit foreground: 0x07 is what endProgramCleared(ui, 7, 0) leaves,
  // and the opening screen ends on 0x0F instead.
  std::uint8_t endAttribute;       // of the cleared screen after Esc
};

const ScreenEntry screens[] = {
    {"opening", &ScreenFlags::showOpening,
     [](Ui& ui, const EntryLayout& l, Records& r) { openingScreen(ui, l, r.choice, r.flags, r.run, r.fileStage); },
     {{keyEsc}, {"s", keyEnter, keyEsc}, {"n", keyEnter, keyEsc}, {"x", keyEsc}}, 0x0F},
    {"counts", &ScreenFlags::showCounts,
     [](Ui& ui, const EntryLayout& l, Records& r) { countsScreen(ui, l, r.beam, r.flags, r.lastKey, r.run); },
     {{keyEsc}, {"3", keyEnter, keyEsc}, {"25", keyEsc}}, 0x07},
    {"span lengths", &ScreenFlags::showLengths,
     [](Ui& ui, const EntryLayout& l, Records& r) { spanLengthsScreen(ui, l, r.beam, r.flags, r.lastKey, r.run); },
     {{keyEsc}, {keyDown, keyEsc}}, 0x07},
    {"load table", &ScreenFlags::showLoads,
     [](Ui& ui, const EntryLayout& l, Records& r) { loadTableScreen(ui, l, r.beam, r.solver, r.flags, r.lastKey, r.run); },
     {{keyEsc}, {keyPgDn, keyEnter, keyEsc}}, 0x07},
    {"drawing options", &ScreenFlags::showOptions,
     [](Ui& ui, const EntryLayout& l, Records& r) {
       drawingOptionsScreen(ui, l, r.beam, r.options, r.flags, r.lastKey, r.run, r.fileStage);
     },
     {{keyEsc}, {keyEnter, keyEsc}, {keyUp, keyEsc}}, 0x07},
};

// A beam of 3 spans and 2 conditions, as the counts screen leaves it.
Records typedRecords() {
  Records r;
  r.beam.spanCount = 3;
  // The load table's script PgDn, Enter, Esc needs a second condition: with one, PgDn would leave
  // the screen before Esc was read.
  r.beam.conditionCount = 2;
  for (int i = 1; i <= 3; ++i) r.beam.spanLength[i] = 4;
  return r;
}

TEST(EveryScreen, SkipsItselfOnceWhenItsFlagIsZero) {
  for (const ScreenEntry& s : screens) {
    SCOPED_TRACE(s.name);
    TestConsole t;
    const std::string before = t.screen();
    Records r = typedRecords();
    r.flags.*s.showFlag = 0;
    // A skipped load table must return before it sets this to 1, or the request to open on the
    // last condition would be lost.
    r.flags.loadsFromFirst = 0;
    r.lastKey = {0, scan::pgUp};
    r.run.openingShown = 1;
    // The script is empty, so End::returned also shows that the screen asked for no key.
    Outcome o = runScreen(t, {}, [&] { s.call(t.ui, dxfEdition().layout, r); });
    EXPECT_EQ(o.end, End::returned);
    EXPECT_EQ(r.flags.*s.showFlag, 1);
    EXPECT_EQ(r.flags.loadsFromFirst, 0);
    EXPECT_EQ(r.lastKey.keyCode, 0);
    EXPECT_EQ(r.lastKey.scanCode, scan::pgUp);
    EXPECT_EQ(t.screen(), before);  // nothing drawn
    // The opening screen resets openingShown even when it is skipped; the other four leave the 1
    // set above.
    EXPECT_EQ(r.run.openingShown, s.showFlag == &ScreenFlags::showOpening ? 0 : 1);
  }
}

TEST(EveryScreen, ClearsInTheRunsScreenColoursAndWritesFieldsBlackOnGrey) {
  const struct {
    // Just the background varies; the foreground keeps its default, the F in both attributes.
    float background;
    std::uint8_t screen;
  } displays[] = {{1, 0x1F}, {0, 0x0F}};  // colour, monochrome
  for (const auto& d : displays) {
    for (const ScreenEntry& s : screens) {
      SCOPED_TRACE(s.name);
      TestConsole t;
      Records r = typedRecords();
      r.run.background = d.background;
      // Without keys the screen stops at its first field, which puts the cursor on the cell
      // checked last.
      runScreen(t, {}, [&] { s.call(t.ui, dxfEdition().layout, r); });
      EXPECT_EQ(t.attr(1, 1), d.screen);
      EXPECT_EQ(t.attr(24, 80), d.screen);
      EXPECT_EQ(t.attr(25, 3), 0x70);  // the key legend
      EXPECT_EQ(t.attr(t.console.cursorRow(), t.console.cursorColumn()), 0x70);  // the field edited
    }
  }
}

TEST(EveryScreen, EscEndsTheProgramOnAClearedScreen) {
  for (const ScreenEntry& s : screens) {
    for (const Script& keys : s.escScripts) {
      SCOPED_TRACE(s.name);
      TestConsole t;
      Records r = typedRecords();
      Outcome o = runScreen(t, keys, [&] { s.call(t.ui, dxfEdition().layout, r); });
      EXPECT_EQ(o.end, End::programEnded);
      // Nothing is left over, so it was the closing Esc that ended the program and not an earlier
      // key.
      EXPECT_EQ(t.keyboard.remaining(), 0u);
      for (int row = 1; row <= screenRows; ++row) {
        EXPECT_EQ(t.row(row), std::string(80, ' ')) << "row " << row;
        EXPECT_EQ(t.attr(row, 1), s.endAttribute);
        EXPECT_EQ(t.attr(row, 80), s.endAttribute);
      }
    }
  }
}

}  // namespace
}  // namespace travex::testing
