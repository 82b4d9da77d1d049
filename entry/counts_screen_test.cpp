/*
 * Feeds scripted keys to the counts screen on a test console, then checks what is drawn, where the
 * cursor waits, how many beeps sounded and what the beam, the last key and the flags hold. A
 * script either makes the screen return or runs out while the screen still waits for a key, and
 * the two endings are checked differently. The rules for accepting, refusing and moving on stand
 * in one table, each row walked with fresh state. The other tests cover drawing, stored texts and
 * going back.
 */
#include <gtest/gtest.h>

#include "tests/support/screen_testing.h"
#include "entry/screens.h"

namespace travex::testing {
namespace {

using namespace platform;

// Holds everything the screen takes by reference, so its effects can be read after show. Each key
// sequence needs its own object: a run leaves its beam, flags and last key changed for the next
// one.
struct CountsRun {
  TestConsole t;
  Beam beam;
  ScreenFlags flags;
  LastKey lastKey;
  RunState run;
  Outcome show(const Script& script) {
    return runScreen(t, script, [&] { countsScreen(t.ui, dxfEdition().layout, beam, flags, lastKey, run); });
  }
};

struct CountsScreen : ::testing::Test, CountsRun {};

TEST_F(CountsScreen, DrawsTitleLabelsEmptyFieldsAndKeyLegend) {
  Outcome o = show({});
  ASSERT_EQ(o.end, End::waiting);
  expectTexts(t, titleTexts());
  expectTexts(t, {
                     {25, 3, " ESC "},
                     {25, 10, " F1 "},
                     {25, 16, " Pag\u2191 "},
                     {25, 24, " Pag\u2193 "},
                     {14, 10, "Inserisci il  numero   delle   Campate (max 19)"},
                     {16, 10, "Inserisci il n\u00B0 delle  Cond. di Carico (max 57)"},
                     {16, 60, "0\u2592"},
                 });
  EXPECT_EQ(t.attr(1, 1), 0x1F);   // cleared in white on blue
  EXPECT_EQ(t.attr(5, 12), 0x1F);  // title lines in the screen colours
  EXPECT_EQ(t.attr(2, 36), 0x70);
  EXPECT_EQ(t.attr(14, 10), 0x70);
  EXPECT_EQ(t.attr(16, 61), 0x70);
  EXPECT_EQ(t.attr(25, 24), 0x70);
  // Column 9 lies between " ESC " (columns 3 to 7) and " F1 " (from 10), so it must keep the
  // colours of the cleared screen.
  EXPECT_EQ(t.attr(25, 9), 0x1F);
  EXPECT_EQ(o.row, 14);
  EXPECT_EQ(o.column, 60);
}

TEST_F(CountsScreen, ShowsTheStoredTextsOverTheEmptyLook) {
  beam.spanCountText = "7";
  beam.conditionCountText = "123";  // wider than the field: marked, kept whole
  show({});
  EXPECT_EQ(t.text(14, 60, 61), "7\u2592");
  // The field has two cells, 60 and 61: the first digit, then the mark. The blank at 62 shows that
  // nothing is written past the field.
  EXPECT_EQ(t.text(16, 60, 62), "1\u00bb ");
  EXPECT_EQ(beam.conditionCountText, "123");
}

struct CountsCase {
  const char* what;
  float storedConditions;  // with its text, before the screen opens
  Script keys;
  End end;
  int row;  // the cursor's row while waiting: 14 spans, 16 conditions
  int beeps;
  float spans;
  float conditions;
};

// A beep can come from two places. "58" with PgDn on the conditions beeps in actOnCount and stays.
// "3" with PgDn and no conditions passes actOnCount silently, then countsScreen beeps once on its
// way to row 16. Where F1 stands twice, the second closes the help window.
const CountsCase countsCases[] = {
    {"both typed, PgDn leaves", 0, {"3", keyEnter, "2", keyPgDn}, End::returned, 0, 0, 3, 2},
    {"the largest counts are accepted", 0, {"19", keyEnter, "57", keyPgDn}, End::returned, 0, 0, 19, 57},
    {"20 spans refused on Enter, silently", 0, {"20", keyEnter}, End::waiting, 14, 0, 20, 0},
    {"20 spans refused on Down, with a beep", 0, {"20", keyDown}, End::waiting, 14, 1, 20, 0},
    {"an empty spans field on Enter stays, silently", 0, {keyEnter}, End::waiting, 14, 0, 0, 0},
    {"an empty spans field on Up beeps", 0, {keyUp}, End::waiting, 14, 1, 0, 0},
    {"58 conditions refused on Enter", 0, {"3", keyEnter, "58", keyEnter}, End::waiting, 16, 0, 3, 58},
    {"58 conditions refused on PgDn", 0, {"3", keyEnter, "58", keyPgDn}, End::waiting, 16, 1, 3, 58},
    {"Enter moves to the conditions without a sound", 0, {"3", keyEnter}, End::waiting, 16, 0, 3, 0},
    {"PgDn with no conditions beeps and moves there", 0, {"3", keyPgDn}, End::waiting, 16, 1, 3, 0},
    {"PgDn with accepted conditions leaves at once", 57, {"3", keyPgDn}, End::returned, 0, 0, 3, 57},
    {"Enter on accepted conditions goes back to spans", 0, {"3", keyEnter, "2", keyEnter}, End::waiting, 14, 0, 3, 2},
    {"Up and Down move between the fields", 0, {"3", keyDown, "2", keyUp, keyDown}, End::waiting, 16, 0, 3, 2},
    {"F1 with no conditions: help, a beep, then conditions", 0, {"3", keyF1, keyF1}, End::waiting, 16, 1, 3, 0},
    {"F1 with conditions: help, then conditions", 4, {"3", keyF1, keyF1}, End::waiting, 16, 0, 3, 4},
    {"F1 on conditions: help, then spans", 0, {"3", keyEnter, "2", keyF1, keyF1}, End::waiting, 14, 0, 3, 2},
    {"F1 on a refused count keeps the field", 0, {keyF1, keyF1}, End::waiting, 14, 0, 0, 0},
    // A count must be whole and at least 1: refused as 0 is.
    {"negative spans on Enter, silently", 0, {"-1", keyEnter}, End::waiting, 14, 0, -1, 0},
    {"negative spans on Down, with a beep", 0, {"-1", keyDown}, End::waiting, 14, 1, -1, 0},
    {"fractional spans on PgDn, with a beep", 4, {".5", keyPgDn}, End::waiting, 14, 1, 0.5f, 4},
    {"a whole count written with a point is accepted", 0, {"2.", keyEnter}, End::waiting, 16, 0, 2, 0},
    {"negative conditions: PgDn from spans beeps and moves there", -3, {"3", keyPgDn}, End::waiting, 16, 1, 3, -3},
    {"fractional conditions refused on PgDn", 0, {"3", keyEnter, ".5", keyPgDn}, End::waiting, 16, 1, 3, 0.5f},
};

TEST_F(CountsScreen, WalksAndRefusesCounts) {
  for (const CountsCase& c : countsCases) {
    SCOPED_TRACE(c.what);
    CountsRun r;
    Beam& b = r.beam;
    // Value and text are set together because the screen draws the text but checks the number. The
    // cast gives "57", where a float would give "57.000000".
    if (c.storedConditions != 0) {
      b.conditionCount = c.storedConditions;
      b.conditionCountText = std::to_string(static_cast<int>(c.storedConditions));
    }
    ScreenFlags& f = r.flags;
    LastKey& k = r.lastKey;
    Outcome o = r.show(c.keys);
    EXPECT_EQ(endName(o.end), endName(c.end));
    if (c.end == End::waiting) {
      EXPECT_EQ(o.row, c.row);
      EXPECT_EQ(o.column, 60);
      EXPECT_EQ(f.showCounts, 0);
    } else {
      EXPECT_EQ(k.keyCode, 0);
      EXPECT_EQ(k.scanCode, scan::pgDn);
      EXPECT_EQ(f.showCounts, 1);
      // Leaving by PgDn sets only showCounts, so this 1 is the value the flag started with; going
      // back would have made it 0.
      EXPECT_EQ(f.showLengths, 1);
    }
    EXPECT_EQ(o.beeps, c.beeps);
    // Refused counts are compared too: 20 spans stay 20 in the beam, since refusing moves the
    // cursor but does not undo the edit.
    EXPECT_EQ(b.spanCount, c.spans);
    EXPECT_EQ(b.conditionCount, c.conditions);
  }
}

TEST_F(CountsScreen, EnterOnAnEmptySpansFieldShowsZero) {
  show({keyEnter});
  EXPECT_EQ(t.text(14, 60, 61), "0\u2592");
  EXPECT_EQ(beam.spanCountText, "0");
}

// Both 25 spans and 99 conditions are over their maximum, yet no beep is due: actOnCount returns
// on PgUp before it looks at the count.
TEST_F(CountsScreen, PgUpGoesBackFromEitherFieldWithoutValidating) {
  for (const Script& keys : {Script{"25", keyPgUp}, Script{"3", keyEnter, "99", keyPgUp}}) {
    CountsRun r;
    Outcome o = r.show(keys);
    const ScreenFlags& f = r.flags;
    const LastKey& k = r.lastKey;
    EXPECT_EQ(o.end, End::returned);
    EXPECT_EQ(o.beeps, 0);
    EXPECT_EQ(k.keyCode, 0);
    EXPECT_EQ(k.scanCode, scan::pgUp);
    EXPECT_EQ(f.showCounts, 1);
    EXPECT_EQ(f.showLengths, 0);
    EXPECT_EQ(f.showLoads, 0);
    EXPECT_EQ(f.showOptions, 0);
    EXPECT_EQ(f.showOpening, 1);
    EXPECT_EQ(f.loadsFromFirst, 1);
  }
}

TEST_F(CountsScreen, RefusedCountStaysStoredAndIsRefusedNextTime) {
  show({"25", keyPgUp});
  EXPECT_EQ(beam.spanCount, 25);
  CountsRun again;
  // Only the beam is carried over. The flags and the last key start anew, as the first run left
  // them set for going back.
  again.beam = beam;
  Outcome o = again.show({keyPgDn});
  EXPECT_EQ(again.t.text(14, 60, 61), "25");
  EXPECT_EQ(o.end, End::waiting);
  EXPECT_EQ(o.beeps, 1);
  EXPECT_EQ(o.row, 14);
}

}  // namespace
}  // namespace travex::testing
