/*
 * Drives the drawing-options screen with scripted keys, once for each layout, and checks the
 * cells, the cursor, the beeps and the stored options. Each test builds its own run, usually fills
 * it with values PgDn accepts, then changes the one thing under test. Tables cover the walk
 * between the seven items, the refusals of PgDn on single values, and the refusals that depend on
 * the beam and the scales together. A refusal shows as one beep with the cursor waiting on the
 * item to correct; acceptance shows as a return with showOptions set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/screen_testing.h"
#include "entry/screens.h"

namespace travex::testing {
namespace {

using namespace platform;

// All state of one visit to the screen. The layout is only referred to, so it must outlive the
// run.
struct OptionsRun {
  const EntryLayout& layout;
  TestConsole t;
  Beam beam;  // no spans: nothing to draw beyond the limit
  DrawingOptions options;
  ScreenFlags flags;
  LastKey lastKey;
  RunState run;
  float fileStage = fileStage::none;
  explicit OptionsRun(const EntryLayout& l) : layout(l) {}
  // Every value set, so that PgDn is accepted.
  void fill() {
    // Each number goes with its text, as the screen draws the text while PgDn checks the number.
    // The two S/N answers are not set here: they start as "S", so the shear items are shown and
    // checked unless a test says "N".
    options.momentScale = 100;
    options.momentScaleText = "100";
    options.shearScale = 50;
    options.shearScaleText = "50";
    options.lengthScale = 25;
    options.lengthScaleText = "25";
    options.axisDistance = 8;
    options.axisDistanceText = "8";
    options.drawingName = "TRAVE";
  }
  Outcome show(const Script& script) {
    return runScreen(t, script, [&] {
      drawingOptionsScreen(t.ui, layout, beam, options, flags, lastKey, run, fileStage);
    });
  }
};

// Carries only the layout parameter. The runs are built inside the tests because several tests
// need more than one.
struct DrawingOptionsScreen : ::testing::TestWithParam<NamedLayout> {
  const EntryLayout& layout() const { return *GetParam().layout; }
};

// Screen rows by item number. Items count from 1, so entry 0 only fills the place; in the refusal
// tables item 0 means that PgDn is accepted and no row is looked up.
constexpr int itemRow[] = {0, 6, 8, 10, 12, 14, 16, 18};
int itemColumn(int item) { return item == 7 ? 29 : 60; }

TEST_P(DrawingOptionsScreen, DrawsLabelsFieldsAndKeyLegend) {
  OptionsRun r(layout());
  r.options.lengthScaleText = "25";
  r.options.drawingName = "TRAVE";
  Outcome o = r.show({});
  ASSERT_EQ(o.end, End::waiting);
  const std::string label7(layout().drawingNameLabel);
  // The number fields have five cells, so an empty one is "0" and four mask cells, and "25" leaves
  // three. The name field runs from column 29 to 64, 36 cells, so the five letters of "TRAVE"
  // leave 31.
  expectTexts(r.t, {
                       {6, 2, " Vuoi disegnare il Diagramma del Taglio        [s/n] = "},
                       {8, 2, " Scala Momento                      [1 cm=Scala*Kgm] = "},
                       {10, 2, " Scala Taglio                        [1 cm=Scala*kg] = "},
                       {12, 2, " Scala Lunghezze                     [1 cm=Scala*cm] = "},
                       {14, 2, " Distanza in Scala degli Assi dei due Diagrammi [cm] = "},
                       {16, 2, " Vuoi i Diagrammi Tratteggiati                 [s/n] = "},
                       {18, 2, label7},
                       {8, 60, "0" + maskText(4)},
                       {10, 60, "0" + maskText(4)},
                       {12, 60, "25" + maskText(3)},
                       {14, 60, "0" + maskText(4)},
                       {16, 60, "S"},
                       {18, 29, "TRAVE" + maskText(31)},
                       {25, 3, " ESC "},
                       {25, 10, " F1 "},
                       {25, 16, " Pag\u2191 "},
                       {25, 24, " Pag\u2193 "},
                   });
  EXPECT_EQ(r.t.text(1, 1, 80), std::string(80, ' '));  // no title
  EXPECT_EQ(r.t.attr(1, 1), 0x1F);
  EXPECT_EQ(r.t.attr(6, 2), 0x70);
  EXPECT_EQ(r.t.attr(10, 64), 0x70);
  EXPECT_EQ(r.t.attr(18, 64), 0x70);
  // Column 65 is the first one past the name field and must keep the screen colours.
  EXPECT_EQ(r.t.attr(18, 65), 0x1F);
  EXPECT_EQ(o.row, 6);
  EXPECT_EQ(o.column, 60);
}

TEST_P(DrawingOptionsScreen, HidesTheShearItemsWithoutTheShearDiagram) {
  OptionsRun r(layout());
  r.fill();
  r.options.shearWanted = "N";
  r.show({});
  for (int row : {10, 14}) {
    EXPECT_EQ(r.t.text(row, 60, 64), "     ");
    // Blank cells are not enough: in the form colours an empty bar would still show, so the hidden
    // fields must have the colours of the cleared screen.
    EXPECT_EQ(r.t.attr(row, 60), 0x1F);
    EXPECT_EQ(r.t.attr(row, 64), 0x1F);
  }
  EXPECT_EQ(r.t.text(8, 60, 62), "100");
}

TEST_P(DrawingOptionsScreen, ShearAnswerShowsAndHidesTheShearItems) {
  OptionsRun r(layout());
  r.fill();
  // askAnswer redraws the shear items after each edit, before Enter is acted on, so the cells are
  // already blank when the cursor reaches item 2.
  r.show({"n", keyEnter});
  EXPECT_EQ(r.options.shearWanted, "N");
  EXPECT_EQ(r.t.text(10, 60, 64), "     ");
  EXPECT_EQ(r.t.attr(14, 62), 0x1F);

  // The other way round: hiding blanks only the cells, so the stored "50" and "8" come back once
  // the answer is S.
  OptionsRun back(layout());
  back.fill();
  back.options.shearWanted = "N";
  back.show({"s", keyEnter});
  EXPECT_EQ(back.options.shearWanted, "S");
  EXPECT_EQ(back.t.text(10, 60, 64), "50" + maskText(3));
  EXPECT_EQ(back.t.text(14, 60, 64), "8" + maskText(4));
  EXPECT_EQ(back.t.attr(14, 62), 0x70);
}

struct WalkCase {
  const char* what;
  const char* shear;  // the shear answer before the screen opens
  Script keys;
  int item;  // where the cursor waits
  int beeps;
};

// A hidden item reads no key, so the last one acts again. Without shear, two Enters go 1 to 2,
// then 2 to 3 and straight on to 4; an Up from there passes 3 again and stops on 2. Up from item 1
// wraps to 7, so two of them reach the hatching. A refused answer is asked again inside askAnswer,
// which is why an Esc that ends it never reaches the switch that would end the program.
const WalkCase walkCases[] = {
    {"Enter goes from item to item", "S", {keyEnter, keyEnter}, 3, 0},
    {"Down walks as Enter does", "S", {keyDown, keyDown, keyDown, keyDown}, 5, 0},
    {"Enter on the name wraps to item 1", "S", {keyUp, keyEnter}, 1, 0},
    {"Up on item 1 goes to the name", "S", {keyUp}, 7, 0},
    {"Up from the hatching goes to the axis distance", "S", {keyUp, keyUp, keyUp}, 5, 0},
    {"without shear Enter passes over the shear scale", "N", {keyEnter, keyEnter}, 4, 0},
    {"without shear Enter passes over the axis distance", "N", {keyEnter, keyEnter, keyEnter}, 6, 0},
    {"without shear Up passes over the shear scale", "N", {keyEnter, keyEnter, keyUp}, 2, 0},
    {"n typed then Enter on item 2 goes to item 4", "S", {"n", keyEnter, keyEnter}, 4, 0},
    {"F1 shows the help and keeps the item", "S", {keyEnter, keyEnter, keyEnter, keyEnter, keyF1, keyF1}, 5, 0},
    {"a shear answer other than S or N beeps and stays", "S", {"x", keyEnter}, 1, 1},
    {"a blank shear answer beeps and stays", "S", {" ", keyDown}, 1, 1},
    {"Esc on a refused answer does not end the program", "S", {"x", keyEsc}, 1, 1},
    {"a hatching answer other than S or N beeps and stays", "S", {keyUp, keyUp, "?", keyUp}, 6, 1},
};

TEST_P(DrawingOptionsScreen, WalksTheItems) {
  for (const WalkCase& c : walkCases) {
    SCOPED_TRACE(c.what);
    OptionsRun r(layout());
    r.fill();
    r.options.shearWanted = c.shear;
    Outcome o = r.show(c.keys);
    EXPECT_EQ(o.end, End::waiting);
    EXPECT_EQ(o.row, itemRow[c.item]);
    EXPECT_EQ(o.column, itemColumn(c.item));
    EXPECT_EQ(o.beeps, c.beeps);
  }
}

TEST_P(DrawingOptionsScreen, AnswersAreStoredInCapitals) {
  OptionsRun r(layout());
  r.fill();
  // "s" ended by Up is stored as "S" and wraps to the name, the next Up reaches the hatching, and
  // "n" ended by Enter is stored there as "N".
  r.show({"s", keyUp, keyUp, "n", keyEnter});
  EXPECT_EQ(r.options.shearWanted, "S");
  EXPECT_EQ(r.options.hatched, "N");
}

// PgDn is refused, in item order, while the moment scale, the shear scale
// (with the shear diagram), the length scale or the name is missing; a
// number that is no finite one and a name the field cannot hold come only
// from a data file, and are refused too.
struct RefusalCase {
  // The change is made on filled options, so whatever a row leaves alone is acceptable and cannot
  // cause the refusal.
  const char* what;
  void (*change)(DrawingOptions&);
  int item;  // 0: PgDn accepted
};

// Rows with two faults pin the order of the checks, since refusedItem returns the first item it
// finds. An axis distance of 0 passes because only the scales are divided by; it need only be
// finite, and only with the shear diagram. Names of 36 and 37 letters lie on either side of the
// field's width.
const RefusalCase refusalCases[] = {
    {"everything set", [](DrawingOptions&) {}, 0},
    {"no moment scale", [](DrawingOptions& o) { o.momentScale = 0; }, 2},
    {"no moment or length scale: the moment scale first",
     [](DrawingOptions& o) { o.momentScale = 0; o.lengthScale = 0; }, 2},
    {"no shear scale", [](DrawingOptions& o) { o.shearScale = 0; }, 3},
    {"no shear scale but no shear diagram", [](DrawingOptions& o) { o.shearScale = 0; o.shearWanted = "N"; }, 0},
    {"no shear or length scale: the shear scale first",
     [](DrawingOptions& o) { o.shearScale = 0; o.lengthScale = 0; }, 3},
    {"no length scale", [](DrawingOptions& o) { o.lengthScale = 0; }, 4},
    {"no axis distance is allowed", [](DrawingOptions& o) { o.axisDistance = 0; }, 0},
    {"no name", [](DrawingOptions& o) { o.drawingName.clear(); }, 7},
    {"no length scale and no name: the length scale first",
     [](DrawingOptions& o) { o.lengthScale = 0; o.drawingName.clear(); }, 4},
    {"a moment scale that is no number", [](DrawingOptions& o) { o.momentScale = std::nanf(""); }, 2},
    {"an infinite length scale", [](DrawingOptions& o) { o.lengthScale = INFINITY; }, 4},
    {"an infinite axis distance", [](DrawingOptions& o) { o.axisDistance = -INFINITY; }, 5},
    {"an infinite axis distance but no shear diagram",
     [](DrawingOptions& o) { o.axisDistance = -INFINITY; o.shearWanted = "N"; }, 0},
    {"a name wider than the field", [](DrawingOptions& o) { o.drawingName = std::string(40, 'D'); }, 7},
    {"a name with a point", [](DrawingOptions& o) { o.drawingName = "PONTE.1"; }, 7},
    // A name read from a data file that the field could not hold.
    {"a recorded name longer than the field", [](DrawingOptions& o) { o.drawingName = std::string(37, 'P'); }, 7},
    {"a recorded name of the field's width", [](DrawingOptions& o) { o.drawingName = std::string(36, 'P'); }, 0},
    {"a recorded name that climbs", [](DrawingOptions& o) { o.drawingName = "..\\..\\P"; }, 7},
    {"a recorded name with \"/\", a folder separator as \"\\\" is", [](DrawingOptions& o) { o.drawingName = "TMP/P"; }, 0},
    {"a recorded name with a character no field holds", [](DrawingOptions& o) { o.drawingName = "TMP*P"; }, 7},
    {"a recorded name with a blank", [](DrawingOptions& o) { o.drawingName = "P 1"; }, 7},
    {"a recorded path the field holds", [](DrawingOptions& o) { o.drawingName = "C:\\TAVOLE\\P1"; }, 0},
};

TEST_P(DrawingOptionsScreen, PgDnChecksTheScalesAndTheName) {
  for (const RefusalCase& c : refusalCases) {
    SCOPED_TRACE(c.what);
    OptionsRun r(layout());
    r.fill();
    c.change(r.options);
    // One key is enough: PgDn ends the edit of item 1, whose "S" or "N" is a valid answer, and the
    // options are then checked as a whole. On refusal the cursor jumps from item 1 to the item at
    // fault.
    Outcome o = r.show({keyPgDn});
    if (c.item == 0) {
      EXPECT_EQ(o.end, End::returned);
      EXPECT_EQ(o.beeps, 0);
      EXPECT_EQ(r.lastKey.keyCode, 0);
      EXPECT_EQ(r.lastKey.scanCode, scan::pgDn);
      EXPECT_EQ(r.flags.showOptions, 1);
    } else {
      EXPECT_EQ(o.end, End::waiting);
      EXPECT_EQ(o.beeps, 1);
      EXPECT_EQ(o.row, itemRow[c.item]);
      EXPECT_EQ(o.column, itemColumn(c.item));
    }
  }
}

// PgDn refuses, as the other refusals here, options under which a part of
// the beam's drawing would pass the largest coordinate the writers write
// exactly: the beep, and the cursor on the scale (or the distance between
// the axes) that puts it out of reach. Valid singles all: 1E+38 is one.
struct UnwritableCase {
  const char* what;
  void (*change)(Beam&, DrawingOptions&);
  int item;  // 0: PgDn accepted
};

// The scales are divisors, so a tiny one enlarges the drawing: dividing by 1E-32 multiplies by
// 1E+32. The refused item follows the part that goes too far: spans to the length scale, the shear
// axis to the axis distance, moments and shears to their own scales. An excessive load is
// therefore reported on the moment scale, though the scale itself is an ordinary 100. Without the
// shear diagram its tiny scale does no harm.
const UnwritableCase unwritableCases[] = {
    {"a beam of the usual sizes", [](Beam&, DrawingOptions&) {}, 0},
    {"Q = 1E+38 in span 2, condition 2", [](Beam& b, DrawingOptions&) { b.q[2][2] = 1e38f; }, 2},
    {"Q = 1E+30: coordinates of some 1E+29, written", [](Beam& b, DrawingOptions&) { b.q[1][1] = 1e30f; }, 0},
    {"moment scale 1E-32", [](Beam&, DrawingOptions& o) { o.momentScale = 1e-32f; }, 2},
    {"shear scale 1E-33", [](Beam&, DrawingOptions& o) { o.shearScale = 1e-33f; }, 3},
    {"shear scale 1E-33 without the shear diagram",
     [](Beam&, DrawingOptions& o) { o.shearScale = 1e-33f, o.shearWanted = "N"; }, 0},
    {"length scale 1E-34", [](Beam&, DrawingOptions& o) { o.lengthScale = 1e-34f; }, 4},
    {"the axes 1E+36 apart", [](Beam&, DrawingOptions& o) { o.axisDistance = 1e36f; }, 5},
};

TEST_P(DrawingOptionsScreen, PgDnRefusesADrawingThatCouldNotBeWrittenWhole) {
  for (const UnwritableCase& c : unwritableCases) {
    SCOPED_TRACE(c.what);
    OptionsRun r(layout());
    r.fill();
    r.options.shearWanted = "S";
    r.beam.spanCount = r.beam.conditionCount = 2;
    // Spans and conditions are counted from 1 in the beam's arrays: the first index is the span,
    // the second the condition.
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) r.beam.spanLength[i] = 5, r.beam.q[i][j] = 800, r.beam.md[i][j] = -250;
    // The change must come after the loop, which would otherwise put 800 back over a load such as
    // q[2][2] = 1E+38.
    c.change(r.beam, r.options);
    Outcome o = r.show({keyPgDn});
    if (c.item == 0) {
      EXPECT_EQ(o.end, End::returned);
      EXPECT_EQ(o.beeps, 0);
    } else {
      EXPECT_EQ(o.end, End::waiting);
      EXPECT_EQ(o.beeps, 1);
      EXPECT_EQ(o.row, itemRow[c.item]);
      EXPECT_EQ(o.column, itemColumn(c.item));
    }
  }
  // Corrected, the scale lets PgDn through.
  OptionsRun r(layout());
  r.fill();
  r.beam.spanCount = r.beam.conditionCount = 1;
  r.beam.spanLength[1] = 5, r.beam.q[1][1] = 800;
  // The number is what PgDn refuses. Its text is emptied so that the "100" typed later is the
  // whole content of the field.
  r.options.momentScale = 1e-32f, r.options.momentScaleText.clear();
  // The first PgDn beeps and moves from item 1 to the moment scale, "100" is typed there, and the
  // second PgDn leaves: one beep in all.
  const Outcome o = r.show({keyPgDn, "100", keyPgDn});
  EXPECT_EQ(o.end, End::returned);
  EXPECT_EQ(o.beeps, 1);
  EXPECT_EQ(r.options.momentScale, 100);
}

TEST_P(DrawingOptionsScreen, CorrectedScalesLetPgDnThrough) {
  OptionsRun r(layout());
  r.options.drawingName = "T";
  // Only the name is set, so the three scales start at 0. Each PgDn is refused on the next missing
  // one, items 2, 3 and 4 in turn, and the number typed there settles it. The fourth PgDn passes
  // although the axis distance is still 0.
  Outcome o = r.show({keyPgDn, "100", keyPgDn, "7", keyPgDn, "25", keyPgDn});
  EXPECT_EQ(o.end, End::returned);
  EXPECT_EQ(o.beeps, 3);
  EXPECT_EQ(r.options.momentScale, 100);
  EXPECT_EQ(r.options.shearScale, 7);
  EXPECT_EQ(r.options.lengthScale, 25);
}

TEST_P(DrawingOptionsScreen, NameIsStoredWithoutBlanks) {
  OptionsRun r(layout());
  r.fill();
  r.options.drawingName.clear();
  // Up wraps from item 1 to the name. The blank typed between the two halves is not taken into the
  // field.
  r.show({keyUp, "TR", " ", "AVE", keyPgDn});
  EXPECT_EQ(r.options.drawingName, "TRAVE");
}

TEST_P(DrawingOptionsScreen, PgUpGoesBackToTheLastLoadCondition) {
  OptionsRun r(layout());
  // The scales and the name are left unset: PgUp goes back without the checks PgDn makes.
  Outcome o = r.show({keyEnter, keyPgUp});
  EXPECT_EQ(o.end, End::returned);
  EXPECT_EQ(r.lastKey.scanCode, scan::pgUp);
  EXPECT_EQ(r.flags.showOpening, 0);
  EXPECT_EQ(r.flags.showCounts, 0);
  EXPECT_EQ(r.flags.showLengths, 0);
  // With loadsFromFirst at 0 the loads are entered at the last condition, not the first; going
  // back from the counts screen expects 1 here.
  EXPECT_EQ(r.flags.loadsFromFirst, 0);
  EXPECT_EQ(r.flags.showLoads, 1);
  EXPECT_EQ(r.flags.showOptions, 1);
}

TEST_P(DrawingOptionsScreen, AfterAFailedDrawingFileTestStartsOnTheName) {
  OptionsRun r(layout());
  r.fill();
  // This stage makes the screen open on item 7 instead of item 1. The screen resets it before the
  // first edit, so the choice holds for one visit only.
  r.fileStage = fileStage::drawing;
  Outcome o = r.show({});
  EXPECT_EQ(o.row, 18);
  EXPECT_EQ(o.column, 29);
  EXPECT_EQ(r.fileStage, fileStage::none);
}

// A recorded text longer than its field is shown as far as the field goes,
// with the mark of a wider text, and kept whole, so that PgDn refuses a name
// the field cannot hold (above) instead of drawing a file of another name;
// an edit works on the whole text, which is taken once it fits.
TEST_P(DrawingOptionsScreen, TextsWiderThanTheirFieldsShowTheMarkAndAreKeptWhole) {
  OptionsRun r(layout());
  r.fill();
  r.options.drawingName = std::string(40, 'D');
  r.options.momentScaleText = "1234567";
  r.show({});
  EXPECT_EQ(r.options.drawingName.size(), 40u);
  EXPECT_EQ(r.options.momentScaleText, "1234567");
  // A field too narrow for its text gives its last cell to the mark. Of the 40 letters 35 show, in
  // columns 29 to 63, and the mark stands in 64; of "1234567" the cells 60 to 63 show "1234". The
  // blanks after the mark show that nothing runs past the field.
  EXPECT_EQ(r.t.text(18, 63, 68), "D\u00bb    ");
  EXPECT_EQ(r.t.text(8, 63, 66), "4\u00bb  ");

  OptionsRun edited(layout());
  edited.fill();
  edited.options.drawingName = std::string(40, 'D');
  // Up reaches the name, and Home with four Dels cuts the 40 letters to 36, which just fit. Enter
  // stores the name and wraps to item 1, from where PgDn accepts everything.
  const Outcome o = edited.show({keyUp, keyHome, keyDel, keyDel, keyDel, keyDel, keyEnter, keyPgDn});
  EXPECT_EQ(edited.options.drawingName, std::string(36, 'D'));
  EXPECT_EQ(o.end, End::returned);
  EXPECT_EQ(o.beeps, 0);
}

// "SN" from a data file is no answer: the one cell shows the mark of a wider
// text, Enter on it beeps and asks again, as for any answer but S or N.
TEST_P(DrawingOptionsScreen, AnAnswerWiderThanItsCellIsAskedAgain) {
  OptionsRun r(layout());
  r.fill();
  r.options.shearWanted = "SN";
  Outcome o = r.show({keyEnter});
  EXPECT_EQ(o.end, End::waiting);
  EXPECT_EQ(o.beeps, 1);
  EXPECT_EQ(o.row, 6);
  EXPECT_EQ(r.t.text(6, 60, 60), "\u00bb");
  // The answer must stay whole: cut to its first letter, "SN" would turn into a valid "S" that
  // nobody gave.
  EXPECT_EQ(r.options.shearWanted, "SN");
  OptionsRun typed(layout());
  typed.fill();
  typed.options.shearWanted = "SN";
  // After the refused Enter, the typed "n" replaces both letters rather than joining them, and the
  // second Enter is accepted.
  typed.show({keyEnter, "n", keyEnter});
  EXPECT_EQ(typed.options.shearWanted, "N");
}

// Runs every test above once for each layout, so expectations that differ between layouts, such as
// the label of the drawing name, must be taken from layout() and not written out.
INSTANTIATE_TEST_SUITE_P(Editions, DrawingOptionsScreen, ::testing::ValuesIn(bothLayouts()), layoutName);

}  // namespace
}  // namespace travex::testing
