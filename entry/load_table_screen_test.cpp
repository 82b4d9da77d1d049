/*
 * Drives the load table with scripted keys on a test console and checks the cells drawn, the
 * cursor, the stored values and the flags left behind. A test builds a LoadTableRun, puts its data
 * into the beam or flags, and calls show, which runs the screen until it returns or waits for a
 * key the script no longer has. The tests are parameterised over the editions' layouts, so field
 * columns and widths are computed from the layout and never written as numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/screen_testing.h"
#include "entry/screens.h"

namespace travex::testing {
namespace {

using namespace platform;

// The screen's arguments in one place, so a test can prepare them before show and read them
// afterwards. Flags not touched by a test keep their defaults, with which the screen is not
// skipped and opens on condition 1.
struct LoadTableRun {
  const EntryLayout& layout;
  TestConsole t;
  Beam beam;
  SolverInput solver;
  ScreenFlags flags;
  LastKey lastKey;
  RunState run;
  LoadTableRun(const EntryLayout& l, int spans, int conditions) : layout(l) {
    beam.spanCount = static_cast<float>(spans);
    beam.conditionCount = static_cast<float>(conditions);
  }
  Outcome show(const Script& script) {
    return runScreen(t, script, [&] { loadTableScreen(t.ui, layout, beam, solver, flags, lastKey, run); });
  }
  // The condition number in the title.
  std::string shownCondition() const { return t.text(1, 54, 55); }
};

struct LoadTableScreen : ::testing::TestWithParam<NamedLayout> {
  const EntryLayout& layout() const { return *GetParam().layout; }
  std::size_t width() const { return static_cast<std::size_t>(layout().loadWidth); }
  // Columns count from 1 here, as in the screen, but the layout's array starts at 0.
  int column(int c) const { return layout().loadFirstColumn[static_cast<std::size_t>(c - 1)]; }
};

TEST_P(LoadTableScreen, DrawsHeaderRowsAndTheFieldsOfCondition1) {
  // Twelve spans give row labels of both one and two digits and end on row 16, since span i stands
  // on row i + 4.
  LoadTableRun r(layout(), 12, 3);
  // Setting the texts is enough: the table draws the recorded text and not the number.
  r.beam.qText[2][1] = "1500";
  r.beam.msText[2][1] = "-200";
  r.beam.mdText[12][1] = "7";
  r.beam.qText[2][2] = "999";  // another condition: not shown
  Outcome o = r.show({});
  ASSERT_EQ(o.end, End::waiting);
  const std::string zero = "0" + maskText(width() - 1);
  // The title is first drawn with its 1 in column 54; showCondition then writes " 1" over columns
  // 54 and 55, which is why three blanks stand before the digit. The field being edited shows mask
  // characters without the 0 of an empty field at rest.
  expectTexts(r.t, {
                       {1, 23, "  CONDIZIONE DI CARICO NUMERO   1 "},
                       {3, 3, " CAMPATE "},
                       {3, 28, "\u00B1 Q(Kg/ml) "},
                       {3, 50, "\u00B1 MS (Kgm) "},
                       {3, 70, "\u00B1 MD (Kgm) "},
                       {5, 1, "Campata n\u00B0  1 "},
                       {13, 1, "Campata n\u00B0  9 "},
                       {16, 1, "Campata n\u00B0 12 "},
                       {5, column(1), maskText(width())},  // being edited
                       {16, column(1), zero},
                       {5, column(2), zero},
                       {5, column(3), zero},
                       {6, column(1), "1500" + maskText(width() - 4)},
                       {6, column(2), "-200" + maskText(width() - 4)},
                       {16, column(3), "7" + maskText(width() - 1)},
                       {25, 3, " ESC "},
                       {25, 10, " F1 "},
                       {25, 16, " Pag\u2191 "},
                       {25, 24, " Pag\u2193 "},
                   });
  // Row 17 would belong to span 13.
  EXPECT_EQ(r.t.text(17, 1, 80), std::string(80, ' '));
  EXPECT_EQ(r.t.attr(1, 1), 0x1F);
  EXPECT_EQ(r.t.attr(1, 23), 0x70);
  EXPECT_EQ(r.t.attr(3, 28), 0x70);
  EXPECT_EQ(r.t.attr(5, column(3) + layout().loadWidth - 1), 0x70);
  // One cell past the MD field the screen colour is back, so the field is exactly loadWidth cells
  // wide.
  EXPECT_EQ(r.t.attr(5, column(3) + layout().loadWidth), 0x1F);
  EXPECT_EQ(o.row, 5);
  EXPECT_EQ(o.column, column(1));
}

struct TableWalkCase {
  const char* what;
  Script keys;
  int span;    // where the cursor waits
  int column;  // 1 Q, 2 MS, 3 MD
  int condition;
};

// A table of 3 spans and 3 conditions.
const TableWalkCase tableWalkCases[] = {
    {"Enter goes Q to MS", {keyEnter}, 1, 2, 1},
    {"Enter goes MS to MD", {keyEnter, keyEnter}, 1, 3, 1},
    {"Enter after MD goes to the Q of the next span", {keyEnter, keyEnter, keyEnter}, 2, 1, 1},
    {"Down walks as Enter does", {keyDown, keyDown, keyDown, keyDown}, 2, 2, 1},
    {"Up goes MD to MS", {keyEnter, keyEnter, keyUp}, 1, 2, 1},
    {"Up from a Q goes to the MD of the span before", {keyEnter, keyEnter, keyEnter, keyUp}, 1, 3, 1},
    {"Up from the first Q goes to the last MD", {keyUp}, 3, 3, 1},
    {"Enter on the last MD wraps to the first Q", {keyUp, keyEnter}, 1, 1, 1},
    {"F1 shows the help and keeps the field", {keyEnter, keyF1, keyF1}, 1, 2, 1},
    {"PgDn shows the next condition from its first Q", {keyEnter, keyEnter, keyPgDn}, 1, 1, 2},
    {"PgDn twice shows the last condition", {keyPgDn, keyPgDn}, 1, 1, 3},
    {"PgUp shows the condition before from its first Q", {keyPgDn, keyPgDn, keyUp, keyPgUp}, 1, 1, 2},
};

TEST_P(LoadTableScreen, WalksTheFieldsAndPagesTheConditions) {
  for (const TableWalkCase& c : tableWalkCases) {
    SCOPED_TRACE(c.what);
    // A new table for each case, so every walk starts at span 1, column Q, condition 1.
    LoadTableRun r(layout(), 3, 3);
    Outcome o = r.show(c.keys);
    EXPECT_EQ(o.end, End::waiting);
    EXPECT_EQ(o.beeps, 0);
    EXPECT_EQ(o.row, c.span + 4);
    EXPECT_EQ(o.column, column(c.column));
    // The number is right-aligned in two positions; one blank in front is right for the
    // single-digit conditions used here.
    EXPECT_EQ(r.shownCondition(), " " + std::to_string(c.condition));
  }
}

TEST_P(LoadTableScreen, StoresEachValueInItsSpanAndCondition) {
  LoadTableRun r(layout(), 2, 2);
  r.beam.qText[1][2] = "88";
  r.beam.q[1][2] = 88;
  // The first four values fill Q, MS and MD of span 1 and Q of span 2, where PgDn stores the 4 and
  // turns to condition 2. There Enter passes over Q without typing, and the 5 goes into MS; Up
  // then stores it and returns to Q.
  r.show({"10", keyEnter, "-20", keyEnter, "30", keyEnter, "4", keyPgDn,
          keyEnter, "5", keyUp});
  EXPECT_EQ(r.beam.q[1][1], 10);
  EXPECT_EQ(r.beam.ms[1][1], -20);
  EXPECT_EQ(r.beam.msText[1][1], "-20");
  EXPECT_EQ(r.beam.md[1][1], 30);
  EXPECT_EQ(r.beam.q[2][1], 4);
  EXPECT_EQ(r.beam.q[1][2], 88);  // condition 2 kept its own Q
  EXPECT_EQ(r.beam.ms[1][2], 5);
  EXPECT_EQ(r.t.text(5, column(1), column(1) + 1), "88");
}

TEST_P(LoadTableScreen, RedrawsTheConditionWhenTheWalkWrapsRound) {
  LoadTableRun r(layout(), 1, 1);
  // With one span the third Enter passes MD and runs beyond the last span, so editCondition
  // returns Leave::redraw and the fields are written again from their texts: 0 for the MS left
  // empty, 12 for Q.
  r.show({"12", keyEnter, keyEnter, keyEnter});
  EXPECT_EQ(r.t.text(5, column(2), column(2)), "0");
  EXPECT_EQ(r.t.text(5, column(1), column(1) + 1), "12");
}

TEST_P(LoadTableScreen, LeavesForwardAfterTheLastConditionAndBackFromTheFirst) {
  const struct {
    Script keys;
    float scan;
  } cases[] = {{{keyPgDn, keyPgDn, keyPgDn}, scan::pgDn}, {{keyPgUp}, scan::pgUp}, {{keyPgDn, keyPgUp, keyPgUp}, scan::pgUp}};
  for (const auto& c : cases) {
    LoadTableRun r(layout(), 2, 3);
    Outcome o = r.show(c.keys);
    EXPECT_EQ(o.end, End::returned);
    EXPECT_EQ(r.lastKey.keyCode, 0);
    // The key that left the screen stays in lastKey, where the caller can tell forward from back.
    EXPECT_EQ(r.lastKey.scanCode, c.scan);
    // The flag is 0 while the screen runs, and both ways out set it to 1 again.
    EXPECT_EQ(r.flags.showLoads, 1);
    // Going back clears the flags of the opening, counts and options screens, so these are passed
    // over once and the span lengths, whose flag stays 1, come up.
    const float back = c.scan == scan::pgUp ? 0 : 1;
    EXPECT_EQ(r.flags.showOpening, back);
    EXPECT_EQ(r.flags.showCounts, back);
    EXPECT_EQ(r.flags.showOptions, back);
    EXPECT_EQ(r.flags.showLengths, 1);
  }
}

TEST_P(LoadTableScreen, OpensOnTheLastConditionWhenComingBack) {
  LoadTableRun r(layout(), 2, 57);
  r.flags.loadsFromFirst = 0;
  r.beam.qText[1][57] = "3";
  Outcome o = r.show({});
  EXPECT_EQ(r.shownCondition(), "57");
  EXPECT_EQ(r.t.text(1, 23, 56), "  CONDIZIONE DI CARICO NUMERO  57 ");
  EXPECT_EQ(r.t.text(5, column(1), column(1)), "3");
  // The request holds for one opening; the next one starts at condition 1 again.
  EXPECT_EQ(r.flags.loadsFromFirst, 1);
  EXPECT_EQ(o.row, 5);
  EXPECT_EQ(o.column, column(1));
}

TEST_P(LoadTableScreen, FieldHoldsAsManyCharactersAsItsCells) {
  // The text is cut to the field's width, so it fills the cells without overflowing. A cut just
  // after the point would still be a number: stof reads "-12345." as -12345.
  const std::string full = std::string("-12345.6").substr(0, width());
  LoadTableRun r(layout(), 1, 1);
  // With a single condition PgDn stores the value and leaves the screen.
  r.show({full, keyPgDn});
  EXPECT_EQ(r.beam.qText[1][1], full);
  EXPECT_EQ(r.beam.q[1][1], std::stof(full));
}

// Any number is taken, but one that is no finite number (only a data file
// gives one) keeps PgDn from leaving its condition: a beep, and the cursor
// on the first such field of the condition, its text as recorded.
TEST_P(LoadTableScreen, PgDnIsRefusedOnAValueThatIsNoFiniteNumber) {
  LoadTableRun r(layout(), 3, 2);
  r.beam.md[2][2] = std::numeric_limits<float>::infinity();
  r.beam.mdText[2][2] = "1E+39";
  // A second bad value, further on: the search goes span by span and Q, MS, MD within a span, so
  // MD of span 2 is found before MS of span 3.
  r.beam.ms[3][2] = std::numeric_limits<float>::quiet_NaN();
  r.beam.msText[3][2] = "nan";
  r.beam.q[1][1] = -1e30f;  // large, but a number
  // The first PgDn leaves condition 1, whose values are finite; the second is refused on condition
  // 2, with one beep and the cursor on row 6.
  Outcome o = r.show({keyPgDn, keyPgDn});
  EXPECT_EQ(o.end, End::waiting);
  EXPECT_EQ(r.shownCondition(), " 2");
  EXPECT_EQ(o.beeps, 1);
  EXPECT_EQ(o.row, 6);
  EXPECT_EQ(o.column, column(3));
  EXPECT_EQ(r.t.text(6, column(3), column(3) + 4), "1E+39");

  LoadTableRun corrected(layout(), 3, 2);
  corrected.beam.md[2][2] = std::numeric_limits<float>::infinity();
  corrected.beam.ms[3][2] = std::numeric_limits<float>::quiet_NaN();
  // The second PgDn is refused and moves to MD of span 2. The 5 is stored before the condition is
  // searched again, so the third PgDn stops at MS of span 3 with the second beep. Once the 6 is
  // in, the last PgDn finds nothing wrong and leaves after condition 2.
  o = corrected.show({keyPgDn, keyPgDn, "5", keyPgDn, "6", keyPgDn});
  EXPECT_EQ(o.end, End::returned);
  EXPECT_EQ(o.beeps, 2);
  EXPECT_EQ(corrected.beam.md[2][2], 5);
  EXPECT_EQ(corrected.beam.ms[3][2], 6);
}

// TEST_P bodies run only through this line, once per layout; layoutName supplies the name that
// tells the editions apart in the test output.
INSTANTIATE_TEST_SUITE_P(Editions, LoadTableScreen, ::testing::ValuesIn(bothLayouts()), layoutName);

}  // namespace
}  // namespace travex::testing
