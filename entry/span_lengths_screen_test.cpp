/*
 * Drives spanLengthsScreen with scripted keys on a test console and checks the cells, the cursor,
 * the beeps and what is left in the records. A test builds a SpanLengthsRun, spoils a length if it
 * needs one spoiled, and calls show; the Outcome tells how the screen ended and where the cursor
 * stood, while lengths and flags are read from the run afterwards. When the script has no more
 * keys and the screen still wants one, the run ends as End::waiting. The tests run once for each
 * layout, since the width of the length field comes from it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/screen_testing.h"
#include "entry/screens.h"

namespace travex::testing {
namespace {

using namespace platform;

// Owns what the screen takes by reference, so that its changes can be read after show; only the
// layout is borrowed.
struct SpanLengthsRun {
  const EntryLayout& layout;
  TestConsole t;
  Beam beam;
  ScreenFlags flags;
  LastKey lastKey;
  RunState run;
  // Span i gets the length i and the matching text, so PgDn is accepted until a test spoils a
  // span. Three spans measure 1, 2 and 3.
  explicit SpanLengthsRun(const EntryLayout& l, int spans) : layout(l) {
    beam.spanCount = static_cast<float>(spans);
    for (int i = 1; i <= spans; ++i) {
      beam.spanLength[i] = static_cast<float>(i);
      beam.spanLengthText[i] = std::to_string(i);
    }
  }
  Outcome show(const Script& script) {
    return runScreen(t, script, [&] { spanLengthsScreen(t.ui, layout, beam, flags, lastKey, run); });
  }
};

struct SpanLengthsScreen : ::testing::TestWithParam<NamedLayout> {
  const EntryLayout& layout() const { return *GetParam().layout; }
  // Fields begin at column 50, so a last column of 56 would give 7 cells.
  std::size_t width() const { return static_cast<std::size_t>(layout().lengthLastColumn - 49); }
};

// Nineteen spans fill rows 5 to 23, span i standing on row i + 4. Span 19 keeps its number but
// loses its text, which shows that the row is drawn from the text: an empty one appears as 0
// followed by the mask.
TEST_P(SpanLengthsScreen, DrawsOneNumberedRowPerSpan) {
  SpanLengthsRun r(layout(), 19);
  r.beam.spanLengthText[19].clear();
  r.beam.spanLengthText[3] = "12.5";
  Outcome o = r.show({});
  ASSERT_EQ(o.end, End::waiting);
  expectTexts(r.t, {
                       {2, 27, "  LUNGHEZZA DELLE CAMPATE  "},
                       {5, 16, "Lunghezza Campata n\u00B0  1  (mt) "},
                       {13, 16, "Lunghezza Campata n\u00B0  9  (mt) "},
                       {14, 16, "Lunghezza Campata n\u00B0 10  (mt) "},
                       {23, 16, "Lunghezza Campata n\u00B0 19  (mt) "},
                       {7, 50, "12.5" + maskText(width() - 4)},
                       {23, 50, "0" + maskText(width() - 1)},
                       {25, 3, " ESC "},
                       {25, 10, " F1 "},
                       {25, 16, " Pag\u2191 "},
                       {25, 24, " Pag\u2193 "},
                   });
  EXPECT_EQ(r.t.text(23, layout().lengthLastColumn + 1, 80), std::string(80 - layout().lengthLastColumn, ' '));
  EXPECT_EQ(r.t.attr(1, 1), 0x1F);
  EXPECT_EQ(r.t.attr(24, 16), 0x1F);  // nothing below the last span
  EXPECT_EQ(r.t.text(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(r.t.attr(2, 27), 0x70);
  EXPECT_EQ(r.t.attr(5, 16), 0x70);
  EXPECT_EQ(r.t.attr(5, layout().lengthLastColumn), 0x70);
  EXPECT_EQ(o.row, 5);
  EXPECT_EQ(o.column, 50);
}

// One walk from span 1. The span counts only for a case that ends waiting, and pgScan only for one
// that returned; elsewhere they are 0.
struct LengthsWalkCase {
  const char* what;
  int spans;
  Script keys;
  End end;
  int span;  // the cursor's span while waiting
  float pgScan;  // the last key's scan code when the screen returned
};

const LengthsWalkCase lengthsWalkCases[] = {
    {"Enter moves to the next span", 3, {keyEnter}, End::waiting, 2, 0},
    {"Down moves to the next span", 3, {keyDown, keyDown}, End::waiting, 3, 0},
    {"Enter on the last span wraps to span 1", 3, {keyEnter, keyEnter, keyEnter}, End::waiting, 1, 0},
    {"Up on span 1 wraps to the last span", 3, {keyUp}, End::waiting, 3, 0},
    {"Up moves to the previous span", 3, {keyDown, keyDown, keyUp}, End::waiting, 2, 0},
    {"a single span keeps the cursor on Enter", 1, {keyEnter}, End::waiting, 1, 0},
    {"a single span keeps the cursor on Up", 1, {keyUp}, End::waiting, 1, 0},
    {"F1 shows the help and returns to the same span", 5, {keyDown, keyDown, keyDown, keyF1, keyF1}, End::waiting, 4, 0},
    {"PgDn leaves from any span", 3, {keyDown, keyPgDn}, End::returned, 0, scan::pgDn},
    {"PgUp goes back", 3, {keyDown, keyPgUp}, End::returned, 0, scan::pgUp},
    {"Esc ends the program", 3, {keyDown, keyEsc}, End::programEnded, 0, 0},
};

TEST_P(SpanLengthsScreen, WalksTheSpans) {
  for (const LengthsWalkCase& c : lengthsWalkCases) {
    SCOPED_TRACE(c.what);
    SpanLengthsRun r(layout(), c.spans);
    Outcome o = r.show(c.keys);
    EXPECT_EQ(endName(o.end), endName(c.end));
    // Every span has a length here, so even PgDn must not beep.
    EXPECT_EQ(o.beeps, 0);
    if (c.end == End::waiting) {
      EXPECT_EQ(o.row, c.span + 4);
      EXPECT_EQ(o.column, 50);
    } else if (c.end == End::returned) {
      // The paging keys have no character: keyCode is 0 and scanCode alone tells them apart.
      EXPECT_EQ(r.lastKey.keyCode, 0);
      EXPECT_EQ(r.lastKey.scanCode, c.pgScan);
      EXPECT_EQ(r.flags.showLengths, 1);
      // PgDn sets showLengths and touches no other flag, so the rest keep their starting 1. PgUp
      // passes through goBack, which must leave the opening, loads and options flags at 0 and the
      // other two at 1.
      const float back = c.pgScan == scan::pgUp ? 0 : 1;
      EXPECT_EQ(r.flags.showOpening, back);
      EXPECT_EQ(r.flags.showLoads, back);
      EXPECT_EQ(r.flags.showOptions, back);
      EXPECT_EQ(r.flags.showCounts, 1);
    } else {
      // Esc clears the screen before the program ends, so the first row's label has gone.
      EXPECT_EQ(r.t.attr(5, 16), 0x07);
      EXPECT_EQ(r.t.text(5, 16, 30), std::string(15, ' '));
    }
  }
}

// The first character typed replaces the old text: span 2 held "2" and ends as "4.25", not
// "24.25". Span 1 is only passed with Enter and keeps its 1.
TEST_P(SpanLengthsScreen, StoresWhatIsTypedInTheSpanEdited) {
  SpanLengthsRun r(layout(), 3);
  r.show({keyEnter, "4.25", keyEnter, "-3", keyPgDn});
  EXPECT_EQ(r.beam.spanLength[1], 1);
  EXPECT_EQ(r.beam.spanLength[2], 4.25f);
  EXPECT_EQ(r.beam.spanLengthText[2], "4.25");
  EXPECT_EQ(r.beam.spanLength[3], -3);  // the field takes it; PgDn refuses it
  EXPECT_EQ(r.beam.spanLengthText[3], "-3");
  EXPECT_EQ(r.flags.showLengths, 0);
}

TEST_P(SpanLengthsScreen, FieldHoldsAsManyCharactersAsItsCells) {
  // The number is cut to the field's width, 6 cells giving "12.345", so a field that took fewer
  // characters than it has cells would lose a digit.
  const std::string full = std::string("12.3456").substr(0, width());
  SpanLengthsRun r(layout(), 1);
  r.show({full, keyPgDn});
  EXPECT_EQ(r.beam.spanLengthText[1], full);
  EXPECT_EQ(r.beam.spanLength[1], std::stof(full));
}

TEST_P(SpanLengthsScreen, EmptiedLengthShowsZero) {
  SpanLengthsRun r(layout(), 2);
  r.beam.spanLengthText[2].clear();
  r.beam.spanLength[2] = 0;
  // The first Enter reaches span 2 and the second leaves it untouched; passing over the empty
  // field is enough to put "0" in the record as well as on the screen.
  r.show({keyEnter, keyEnter});
  EXPECT_EQ(r.t.text(6, 50, 50), "0");
  EXPECT_EQ(r.beam.spanLengthText[2], "0");
}

// A span without a length would divide the diagrams by zero, one of a
// negative length would draw backwards over the span before, and a data
// file may hold a length that is no finite number: PgDn is refused with a
// beep and the cursor goes to the first such span, visited or not.
TEST_P(SpanLengthsScreen, PgDnIsRefusedWhileASpanHasNoLength) {
  // The refused spans are spoiled before the screen opens; the list is empty where the keys
  // themselves spoil a length. The last field is the span the cursor must land on.
  const struct {
    const char* what;
    std::vector<int> refusedSpans;
    float length;  // of the refused spans
    Script keys;
    int span;
  } cases[] = {
      {"an unvisited span", {3, 5}, 0, {keyPgDn}, 3},
      {"the span being edited, emptied", {}, 0, {keyDown, keyDel, keyPgDn}, 2},
      {"a zero typed, PgDn from the last span", {}, 0, {keyUp, "0", keyPgDn}, 6},
      {"a negative length typed", {}, 0, {keyDown, keyDown, "-2", keyPgDn}, 3},
      {"an unvisited negative span", {4}, -1.5f, {keyPgDn}, 4},
      {"a length past the singles, read from a file", {2}, std::numeric_limits<float>::infinity(), {keyPgDn}, 2},
      {"no number, read from a file", {5}, std::numeric_limits<float>::quiet_NaN(), {keyPgDn}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With six spans, Up from span 1 wraps to span 6, which is where the typed "0" goes. When
    // spans 3 and 5 are both spoiled the cursor goes to 3, the search starting from span 1.
    SpanLengthsRun r(layout(), 6);
    for (int i : c.refusedSpans) {
      r.beam.spanLength[i] = c.length;
      r.beam.spanLengthText[i].clear();
    }
    Outcome o = r.show(c.keys);
    EXPECT_EQ(o.end, End::waiting);
    EXPECT_EQ(o.beeps, 1);
    EXPECT_EQ(o.row, c.span + 4);
    EXPECT_EQ(r.flags.showLengths, 0);
  }
  SpanLengthsRun r(layout(), 6);
  r.beam.spanLength[3] = 0;
  r.beam.spanLength[7] = 0;  // beyond the count: not looked at
  // The refused PgDn has moved the cursor to span 3, so the "2" lands there and the second PgDn
  // leaves. The single beep belongs to the first.
  Outcome o = r.show({keyPgDn, "2", keyPgDn});
  EXPECT_EQ(o.end, End::returned);
  EXPECT_EQ(o.beeps, 1);
  EXPECT_EQ(r.beam.spanLength[3], 2);
}

INSTANTIATE_TEST_SUITE_P(Editions, SpanLengthsScreen, ::testing::ValuesIn(bothLayouts()), layoutName);

}  // namespace
}  // namespace travex::testing
