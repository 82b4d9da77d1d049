/*
 * Runs openingScreen on a test console with scripted keys and checks what it draws, where the
 * cursor waits, how often it beeps and which answers it stores. OpeningRun holds the console
 * together with the records the screen changes in place, and its show() plays one script; the
 * outcome is a return or a wait once the script is used up. The moves between items are checked
 * from a table, with a new OpeningRun for every row so that nothing carries over. The remaining
 * tests cover the drawing, the masks, the start on a file name and the elapsed time.
 */
#include <gtest/gtest.h>

#include "tests/support/screen_testing.h"
#include "entry/screens.h"

namespace travex::testing {
namespace {

using namespace platform;

// Kept apart from the fixture so that one test can make several independent runs, each with its
// own console and records.
struct OpeningRun {
  TestConsole t;
  DataFileChoice choice;
  ScreenFlags flags;
  RunState run;
  float fileStage = fileStage::none;
  Outcome show(const Script& script) {
    // The lambda captures by reference, so after show() the members hold what the screen left in
    // them.
    return runScreen(t, script, [&] { openingScreen(t.ui, dxfEdition().layout, choice, flags, run, fileStage); });
  }
};

struct OpeningScreen : ::testing::Test, OpeningRun {};

TEST_F(OpeningScreen, DrawsTitleQuestionsFieldsAndKeyLegend) {
  // TRAVE1 fills 6 of the 33 cells between columns 47 and 79, hence the 27 mask cells expected
  // after it.
  choice = {"S", "TRAVE1", "N", ""};
  Outcome o = show({});
  ASSERT_EQ(o.end, End::waiting);
  expectTexts(t, titleTexts());
  expectTexts(t, {
                     {10, 5, " Vuoi utilizzare dati registrati in un file [S/N]: "},
                     {10, 58, "S"},
                     {12, 5, " Se SI'inserisci il nome del file .CAD: "},
                     {12, 47, "TRAVE1" + maskText(27)},
                     {14, 5, " Vuoi registrare i dati di input in un file [S/N]: "},
                     {14, 58, "N"},
                     {16, 5, " Se SI'inserisci il nome del file .CAD: "},
                     {16, 47, maskText(33)},
                     {25, 3, " ESC "},
                     {25, 10, " F1 "},
                     {25, 16, " Pag\u2193 "},
                     {25, 22, "   "},
                 });
  // Attributes hold the background in the high digit and the foreground in the low one: 0x1F is
  // the screen around the form, 0x70 the form. The name field ends at column 79, so column 80 must
  // already be 0x1F.
  EXPECT_EQ(t.attr(5, 12), 0x1F);
  EXPECT_EQ(t.attr(20, 40), 0x1F);
  EXPECT_EQ(t.attr(10, 5), 0x70);
  EXPECT_EQ(t.attr(16, 79), 0x70);
  EXPECT_EQ(t.attr(16, 80), 0x1F);
  EXPECT_EQ(o.row, 10);
  EXPECT_EQ(o.column, 58);
  EXPECT_EQ(run.openingShown, 1);
  EXPECT_EQ(flags.showOpening, 0);
}

TEST_F(OpeningScreen, NamesWiderThanTheFieldShowTheMarkAndNeverRunPastIt) {
  // Both names exceed the 33 cells: 32 letters reach column 78, the mark takes column 79 and
  // column 80 stays blank. The stored names keep their full length.
  choice = {"S", std::string(40, 'A'), "S", std::string(34, 'B')};
  show({});
  EXPECT_EQ(choice.readName.size(), 40u);
  EXPECT_EQ(choice.recordName.size(), 34u);
  EXPECT_EQ(t.text(12, 78, 80), "A\u00bb ");
  EXPECT_EQ(t.text(16, 78, 80), "B\u00bb ");
  EXPECT_EQ(t.text(13, 1, 2), "  ");
}

// Where the cursor stands for each item.
constexpr int openingItemRow[] = {0, 10, 12, 14, 16};
// Items count from 1, so entry 0 is only a filler. Table rows that return use item 0, and for them
// the cursor is not checked.
constexpr int openingItemColumn[] = {0, 58, 47, 58, 47};

// One walk: the answers before, the keys, then how the run ends and the answers after it. The
// beeps are counted over the whole script.
struct OpeningCase {
  const char* what;
  DataFileChoice before;
  Script keys;
  End end;
  int item;  // waiting on this item
  int beeps;
  DataFileChoice after;
};

// An N answer moves the counter on before the ending key is handled. For "Up on item 1 answered N
// wraps to item 4" it goes from 1 to 2, itemBeforeUp(2) gives 3 because the record answer is S,
// and the loop adds one to reach 4.
const OpeningCase openingCases[] = {
    {"both N, PgDn leaves", {}, {"n", keyEnter, "n", keyPgDn}, End::returned, 0, 0, {"N", "", "N", ""}},
    {"PgDn on an empty answer is refused", {}, {keyPgDn}, End::waiting, 1, 1, {}},
    {"a letter other than S or N is refused and emptied", {}, {"x", keyEnter}, End::waiting, 1, 1, {}},
    {"s is stored as S and the name comes next", {}, {"s", keyEnter}, End::waiting, 2, 0, {"S", "", "", ""}},
    {"n empties the read name and moves to item 3", {"S", "OLD", "", ""}, {"n", keyEnter}, End::waiting, 3, 0, {"N", "", "", ""}},
    {"S with no name: PgDn beeps and goes to the name", {}, {"s", keyPgDn}, End::waiting, 2, 1, {"S", "", "", ""}},
    {"record S with no name: PgDn goes to its name", {"N", "", "S", ""}, {keyPgDn}, End::waiting, 4, 1, {"N", "", "S", ""}},
    {"PgDn with the second question unanswered moves on", {"N", "", "", ""}, {keyPgDn}, End::waiting, 3, 0, {"N", "", "", ""}},
    {"names typed, PgDn leaves", {}, {"s", keyEnter, "AB", keyEnter, "s", keyEnter, "CD", keyPgDn}, End::returned, 0, 0, {"S", "AB", "S", "CD"}},
    {"Up on item 1 with record S goes to item 4", {"S", "A", "S", "B"}, {keyUp}, End::waiting, 4, 0, {"S", "A", "S", "B"}},
    {"Up on item 1 with record N goes to item 3", {"S", "A", "N", ""}, {keyUp}, End::waiting, 3, 0, {"S", "A", "N", ""}},
    {"Up on item 2 goes to item 1", {"S", "A", "S", "B"}, {keyEnter, keyUp}, End::waiting, 1, 0, {"S", "A", "S", "B"}},
    {"Up on item 3 after N skips the read name", {"N", "", "S", "B"}, {keyEnter, keyUp}, End::waiting, 1, 0, {"N", "", "S", "B"}},
    {"Up on item 1 answered N wraps to item 4", {"N", "", "S", "B"}, {keyUp}, End::waiting, 4, 0, {"N", "", "S", "B"}},
    {"Up on item 4 goes to item 3", {"S", "A", "S", "B"}, {keyEnter, keyEnter, keyEnter, keyUp}, End::waiting, 3, 0, {"S", "A", "S", "B"}},
    {"Up on item 3 answered N goes to item 2", {"S", "A", "N", ""}, {keyEnter, keyEnter, keyUp}, End::waiting, 2, 0, {"S", "A", "N", ""}},
    {"Enter on item 4 wraps to item 1", {"S", "A", "S", "B"}, {keyEnter, keyEnter, keyEnter, keyEnter}, End::waiting, 1, 0, {"S", "A", "S", "B"}},
    {"Enter on item 3 answered N wraps to item 1", {"N", "", "N", ""}, {keyEnter, keyEnter}, End::waiting, 1, 0, {"N", "", "N", ""}},
    {"Down walks as Enter does", {"S", "A", "N", ""}, {keyDown, keyDown}, End::waiting, 3, 0, {"S", "A", "N", ""}},
    {"PgUp beeps and stays", {"S", "A", "S", "B"}, {keyEnter, keyPgUp}, End::waiting, 2, 1, {"S", "A", "S", "B"}},
    {"PgUp on an N answer stays on the question", {"N", "", "N", ""}, {keyPgUp}, End::waiting, 1, 1, {"N", "", "N", ""}},
    {"F1 shows the help and comes back to the item", {"S", "A", "S", "B"}, {keyEnter, keyF1, keyF1}, End::waiting, 2, 0, {"S", "A", "S", "B"}},
    {"F1 on an N answer comes back to the question", {"N", "", "S", "B"}, {keyF1, keyF1}, End::waiting, 1, 0, {"N", "", "S", "B"}},
    {"F1 leaves the answer loop without the check", {}, {"x", keyF1, keyF1}, End::waiting, 1, 0, {"X", "", "", ""}},
};

TEST(OpeningScreenWalk, MovesBetweenTheItemsThatMatterAndRefuses) {
  for (const OpeningCase& c : openingCases) {
    SCOPED_TRACE(c.what);
    OpeningRun r;
    r.choice = c.before;
    Outcome o = r.show(c.keys);
    // Compared by name so that a failure prints readable endings.
    EXPECT_EQ(endName(o.end), endName(c.end));
    if (c.end == End::waiting) {
      EXPECT_EQ(o.row, openingItemRow[c.item]);
      EXPECT_EQ(o.column, openingItemColumn[c.item]);
    } else {
      // Leaving by PgDn sets the flag to 1; the drawing test sees 0 while the screen is still
      // waiting.
      EXPECT_EQ(r.flags.showOpening, 1);
    }
    EXPECT_EQ(o.beeps, c.beeps);
    EXPECT_EQ(r.choice.useStored, c.after.useStored);
    EXPECT_EQ(r.choice.readName, c.after.readName);
    EXPECT_EQ(r.choice.record, c.after.record);
    EXPECT_EQ(r.choice.recordName, c.after.recordName);
    EXPECT_EQ(r.run.openingShown, 1);
  }
}

TEST_F(OpeningScreen, AnNAnswerMasksTheNameBelowIt) {
  choice = {"S", "TRAVE1", "", ""};
  // The typed n replaces the S and is stored as a capital; all 33 cells of the name field must
  // then show the mask, with nothing left of TRAVE1.
  show({"n", keyEnter});
  EXPECT_EQ(t.text(12, 47, 79), maskText(33));
  EXPECT_EQ(choice.useStored, "N");
}

TEST(OpeningScreenFileStage, StartsOnTheNameWhoseTestFailed) {
  const struct {
    // readData starts the walk on item 2, row 12, and recordData on item 4, row 16. The stage must
    // be none afterwards, or every turn of the loop would jump back to that name.
    float stage;
    int row;
  } cases[] = {{fileStage::readData, 12}, {fileStage::recordData, 16}};
  for (const auto& c : cases) {
    OpeningRun r;
    r.choice = {"S", "A", "S", "B"};
    r.fileStage = c.stage;
    Outcome o = r.show({});
    EXPECT_EQ(o.row, c.row);
    EXPECT_EQ(o.column, 47);
    EXPECT_EQ(r.fileStage, fileStage::none);
  }
}

TEST_F(OpeningScreen, ShowsTheElapsedTimeOnceUntilAKeyIsPressed) {
  run.showElapsed = 1;
  run.elapsedText = "00:01:07";
  // With no key to read, the run stops while the time is still on screen, so the flag has not been
  // cleared.
  Outcome o = show({});
  EXPECT_EQ(o.end, End::waiting);
  expectTexts(t, {{20, 19, " Tempo Di Elaborazione [h:m:s] = 00:01:07 "}});
  EXPECT_EQ(t.attr(20, 19), 0x70);
  // The text is 42 characters long, so column 60 is its last cell.
  EXPECT_EQ(t.attr(20, 60), 0x70);
  EXPECT_EQ(run.showElapsed, 1);  // not yet seen

  // A second run with one key goes past the wait. The blanks written then cover 46 cells, columns
  // 19 to 64, in the screen's own colours.
  OpeningRun r;
  r.run.showElapsed = 1;
  r.run.elapsedText = "00:01:07";
  o = r.show({Key::character('s')});  // the key is only read, never typed
  EXPECT_EQ(r.t.text(20, 19, 64), std::string(46, ' '));
  EXPECT_EQ(r.t.attr(20, 19), 0x1F);
  EXPECT_EQ(r.t.attr(20, 64), 0x1F);
  EXPECT_EQ(r.run.showElapsed, 0);
  EXPECT_EQ(o.row, 10);
  EXPECT_EQ(o.column, 58);
  // The answer field still shows its mask, which proves that the s went to the wait and not into
  // the answer.
  EXPECT_EQ(r.t.text(10, 58, 58), "\u2592");
}

TEST_F(OpeningScreen, NoElapsedTimeWithoutAnOutput) {
  // Only the text is set: without showElapsed the whole of row 20 must stay blank.
  run.elapsedText = "00:01:07";
  show({});
  EXPECT_EQ(t.text(20, 1, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace travex::testing
