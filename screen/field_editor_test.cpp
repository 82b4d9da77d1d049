/*
 * Runs editField on a test console with scripted keys and checks the cells, the cursor, the beeps
 * and the outputs it leaves. An edit stops in one of two ways: an ending key is accepted and the
 * outputs are written, or the script runs out and the field stays as it was in mid-edit. The
 * fixture's outputs are also the initial texts, and they last through a test, so the result of one
 * edit opens the next unless the test sets it again. The beep count adds up in the same way and is
 * set back by hand where a test counts anew.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/test_console.h"

namespace travex::testing {
namespace {

using namespace platform;

const std::string mask = "\u2592";  // the mask character as the screen shows it

// The mask character takes three bytes in UTF-8, so it is appended as a string; the count
// constructor of std::string repeats single chars only. A count of zero or less gives an empty
// string.
std::string masks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += mask;
  return s;
}

// One field, by default columns 50-55 of row 10, with the outputs of all
// kinds held here so that a test sees which ones an edit touched.
struct FieldEditor : ::testing::Test {
  TestConsole t;
  // No edit here yields -1 unless a test types it, so a value left alone can be told from a
  // computed 0.
  float value = -1;
  std::string number;
  std::string compact;
  std::string padded;
  // Starts at -1 because 0 is a real result: extended keys report it as their code.
  float keyCode = -1;
  float scanCode = -1;
  int row = 10;
  int first = 50;
  int last = 55;

  // Edits until an edit ends; false when the scripted keys ran out first,
  // which leaves the field as it stands in the middle of editing.
  bool edit(FieldKind kind) {
    try {
      // The outputs are bound by reference. The key codes are stored as each key is read, so they
      // change even in an edit that does not end, while the value and the texts are written only
      // at the end. f2EndsEdit keeps its default, false, which makes F2 a refused key in these
      // tests.
      editField(t.ui, FieldEdit{row, first, last, value, number, compact, padded, keyCode, scanCode, kind});
      return true;
    } catch (const ScriptExhausted&) {
      // The exception leaves editField before its last hideCursor, so the cursor is still visible
      // and has the shape of the current mode.
      return false;
    }
  }
  std::string field() const { return t.text(row, first, last); }
  int cursor() const { return t.console.cursorColumn(); }
  // A text followed by the mask characters of a six-cell field.
  static std::string shownOver6(const std::string& text) {
    // Counts bytes, so the text has to be plain ASCII; a mark such as "»" would count as two and
    // leave one mask cell too few.
    return text + masks(6 - static_cast<int>(text.size()));
  }
};

TEST_F(FieldEditor, OpensWithTheInitialNumberOverMaskCharacters) {
  number = "12.5";
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "12.5" + masks(2));
  // Writing the text takes the cursor along with it, so editField has to move it back to the first
  // column before the first key.
  EXPECT_EQ(cursor(), 50);
  EXPECT_EQ(t.console.cursorRow(), 10);
  EXPECT_TRUE(t.console.cursorVisible());
  EXPECT_EQ(t.console.cursorShape(), overwriteCursor);
  EXPECT_EQ(t.speaker.beeps, 0);
}

TEST_F(FieldEditor, OverwritesThenInsertsAfterHome) {
  number = "12.5";
  t.keyboard.type("3");
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "32.5" + masks(2));
  EXPECT_EQ(cursor(), 51);

  // The edit above did not end and so left number at 12.5; the text as typed is taken from the
  // screen instead.
  number = field().substr(0, 4);
  // Typing 3 over the 3 keeps the text but moves the cursor to column 51, so that Home has a way
  // to go before 1 is inserted in front.
  t.keyboard.type("3");
  t.keyboard.press({keyHome, keyIns});
  t.keyboard.type("1");
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "132.5" + mask);
  EXPECT_EQ(cursor(), 51);
  EXPECT_EQ(t.console.cursorShape(), insertCursor);
}

TEST_F(FieldEditor, InsertOnAFullFieldDropsTheLastCharacter) {
  number = "123456";
  t.keyboard.press(keyIns);
  // The cells move right from the back, 5 over 6 first and 1 over 2 last, before 9 goes into the
  // first cell. The 6 has nowhere to go and is lost.
  t.keyboard.type("9");
  t.keyboard.press(keyEnter);
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "912345");
  EXPECT_EQ(number, "912345");
  EXPECT_EQ(value, 912345.0f);
}

TEST_F(FieldEditor, AtTheLastColumnTypingStaysThereInBothModes) {
  t.keyboard.press({keyEnd, keyRight});
  t.keyboard.type("7");
  t.keyboard.press(keyIns);
  // At the last column an insert has no cells to move, so 8 simply replaces the 7, just as
  // overwriting would.
  t.keyboard.type("8");
  number = "123456";
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "123458");
  EXPECT_EQ(cursor(), 55);
}

TEST_F(FieldEditor, EmptyFieldGivesZero) {
  t.keyboard.press(keyEnter);
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(number, "0");
  // Nothing was collected and the value is 0, so endNumeric puts a 0 into the first cell and makes
  // the text "0".
  EXPECT_EQ(field(), "0" + masks(5));
  EXPECT_FALSE(t.console.cursorVisible());
  EXPECT_EQ(keyCode, 13.0f);
  EXPECT_EQ(scanCode, 13.0f);
}

TEST_F(FieldEditor, BlanksBetweenCharactersCloseUp) {
  // Each typed space is stored as a mask cell, and checkedNumber collects no mask cells, which
  // turns 1 2 .5 into 12.5.
  t.keyboard.type("1 2 .5");
  t.keyboard.press(keyEnter);
  last = 57;
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_EQ(number, "12.5");
  EXPECT_EQ(value, 12.5f);
  EXPECT_EQ(field(), "12.5" + masks(4));
  EXPECT_EQ(t.speaker.beeps, 0);
}

// Texts the check accepts, and the number each spells.
struct Accepted {
  // The keys to type, or the initial text in InitialTextsEndedAtOnce.
  const char* typed;
  const char* text;
  float value;
  // The cells before the trailing masks. They can differ from the text, because for a value of 0
  // just the first cell is overwritten.
  const char* shown;
};

TEST_F(FieldEditor, AcceptedNumbersAndTheirValues) {
  // For -0 the field first shows -0, then the 0 for a zero value replaces the minus sign, giving
  // 00 on screen and "0" as text. The blanks typed before -5 are mask cells, so the minus sign
  // still counts as leading.
  const Accepted cases[] = {
      {"  -5", "-5", -5.0f, "-5"},   {"-12.5", "-12.5", -12.5f, "-12.5"}, {".5", ".5", 0.5f, ".5"},
      {"5.", "5.", 5.0f, "5."},      {"-.25", "-.25", -0.25f, "-.25"},    {"0.1", "0.1", 0.1f, "0.1"},
      {"-", "0", 0.0f, "0"},         {".", "0", 0.0f, "0"},               {"-0", "0", 0.0f, "00"},
      {"007", "007", 7.0f, "007"},   {"3 ", "3", 3.0f, "3"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.typed);
    TestConsole fresh;
    // Only the console is replaced, so the beep count has to be set back separately.
    t.console = fresh.console;
    t.speaker.beeps = 0;
    // The case before wrote its result here, and it would open this one as the initial text.
    number.clear();
    t.keyboard.type(c.typed);
    t.keyboard.press(keyEnter);
    ASSERT_TRUE(edit(FieldKind::numeric));
    EXPECT_EQ(number, c.text);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(field(), shownOver6(c.shown));
    EXPECT_EQ(t.speaker.beeps, 0);
  }
}

// Initial texts ended at once: 0.0 stays on screen though its text is "0";
// spaces stay in the text and drop out of the value.
TEST_F(FieldEditor, InitialTextsEndedAtOnce) {
  // The space in 1 5 comes from the initial text as a real space, code 32, which checkedNumber
  // collects; a typed one would be a mask cell and drop out. In -0.0 the written 0 replaces the
  // minus sign alone, hence 00.0.
  const Accepted cases[] = {{"0.0", "0", 0.0f, "0.0"}, {"1 5", "1 5", 15.0f, "1 5"}, {"-0.0", "0", 0.0f, "00.0"}};
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.typed);
    number = c.typed;
    t.keyboard.press(keyEnter);
    ASSERT_TRUE(edit(FieldKind::numeric));
    EXPECT_EQ(number, c.text);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(field(), shownOver6(c.shown));
  }
}

TEST_F(FieldEditor, NumberPastTheLargestSingleIsInfinite) {
  first = 20;
  last = 60;
  // This is 1e39, above the largest float of about 3.4e38. Its 40 characters fit the 41 cells from
  // 20 to 60, so it is edited in the cells and not as a wider text.
  number = "1" + std::string(39, '0');
  t.keyboard.press(keyEnter);
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_TRUE(std::isinf(value));
  EXPECT_GT(value, 0);
  EXPECT_EQ(number.size(), 40u);
}

// Texts the check refuses, with the beeps the refusal sounds.
struct Refused {
  // Given as the initial text and not typed, so a space in it is a character and no mask cell.
  const char* initial;
  int beeps;
};

TEST_F(FieldEditor, RefusedNumbersBeepAndEditingGoesOn) {
  // Each cell before the first minus sign that is not a mask beeps once, and a second sign or
  // point adds one beep for the whole text. So 12- gives 2, 1 2- gives 3 with its space counted,
  // and 1-2- gives 1 + 1.
  const Refused cases[] = {
      {"5-", 1},     {"--5", 1},  {"1.2.3", 1}, {"12-", 2},  {"1-2-", 2},
      {" -5", 1},    {"1..", 1},  {"-1.2.", 1}, {"1 2-", 3}, {"5-.", 1},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.initial);
    t.speaker.beeps = 0;
    number = c.initial;
    t.keyboard.press(keyEnter);
    EXPECT_FALSE(edit(FieldKind::numeric));  // still editing after the refusal
    EXPECT_EQ(t.speaker.beeps, c.beeps);
    // A refusal comes before endNumeric, so the output still holds the initial text.
    EXPECT_EQ(number, c.initial);
    EXPECT_EQ(field().substr(0, std::string(c.initial).size()), c.initial);
  }
}

TEST_F(FieldEditor, AfterARefusalTheCursorAndModeAreAsTheyWere) {
  t.keyboard.press(keyIns);
  t.keyboard.type("5-");
  t.keyboard.press(keyEnter);
  EXPECT_FALSE(edit(FieldKind::numeric));
  // The check works on a copy of the cells and moves nothing, so the cursor stays where typing 5
  // and - left it.
  EXPECT_EQ(cursor(), 52);
  EXPECT_EQ(t.console.cursorShape(), insertCursor);
  EXPECT_TRUE(t.console.cursorVisible());

  number = "5-";
  t.speaker.beeps = 0;
  // The first Enter is refused with one beep. End then goes to the minus sign, Del removes it, and
  // the second Enter accepts the 5.
  t.keyboard.press({keyEnter, keyEnd, keyDel, keyEnter});
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_EQ(t.speaker.beeps, 1);
  EXPECT_EQ(value, 5.0f);
}

struct Ending {
  Key key;
  float code;
  float scan;
};

TEST_F(FieldEditor, EveryEndingKeyIsCheckedAndReported) {
  // Enter and Esc report their character code in both outputs; the extended keys report 0 and
  // their scan code.
  const Ending cases[] = {{keyEnter, 13, 13}, {keyEsc, 27, 27}, {keyUp, 0, 72},  {keyDown, 0, 80},
                         {keyPgUp, 0, 73},   {keyPgDn, 0, 81}, {keyF1, 0, 59}};
  for (const Ending& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key.scan));
    t.speaker.beeps = 0;
    number = "5-";
    t.keyboard.press(c.key);
    EXPECT_FALSE(edit(FieldKind::numeric));
    EXPECT_EQ(t.speaker.beeps, 1);

    number = "-5";
    t.keyboard.press(c.key);
    ASSERT_TRUE(edit(FieldKind::numeric));
    EXPECT_EQ(keyCode, c.code);
    EXPECT_EQ(scanCode, c.scan);
    EXPECT_EQ(value, -5.0f);
    // The count is still that of the refused 5-; the accepted -5 added no beep.
    EXPECT_EQ(t.speaker.beeps, 1);
  }
}

// Every key of every kind: the characters each kind takes, the eleven
// extended keys; everything else beeps and leaves the field as it was.
TEST_F(FieldEditor, KeysRefusedPerKind) {
  // The string is only searched, so neither its order nor the repeated 3 matters.
  const std::string nameCharacters =
      "ABCDEFGHILMNOPQRSTUVZWYJKXabcdefghilmnopqrstuvzwyjkx:\\12345678903/ ";
  const std::string numericCharacters = "0123456789.- ";
  // States the rule for characters apart from isCharacterAccepted, so a change on either side
  // makes the test fail.
  auto accepted = [&](FieldKind kind, int code) {
    if (code == 8) return true;
    switch (kind) {
      case FieldKind::numeric: return numericCharacters.find(static_cast<char>(code)) != std::string::npos;
      case FieldKind::name: return nameCharacters.find(static_cast<char>(code)) != std::string::npos;
      case FieldKind::freeText: return code >= 32;
    }
    return false;
  };
  for (FieldKind kind : {FieldKind::numeric, FieldKind::name, FieldKind::freeText}) {
    for (int code = 1; code <= 255; ++code) {
      // Enter and Esc end the edit, and edit would return true.
      if (code == 13 || code == 27) continue;
      SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << " code " << code);
      TestConsole fresh;
      t.console = fresh.console;
      t.speaker.beeps = 0;
      // The loop over scan codes below leaves texts behind for the next kind, and the checks for a
      // refused key expect an empty field.
      number = compact = padded = "";
      t.keyboard.press(Key::character(static_cast<std::uint8_t>(code)));
      EXPECT_FALSE(edit(kind));
      // An accepted key is silent even when it does nothing, as Backspace is in the first column.
      EXPECT_EQ(t.speaker.beeps, accepted(kind, code) ? 0 : 1);
      if (!accepted(kind, code)) {
        EXPECT_EQ(field(), masks(6));
        EXPECT_EQ(cursor(), 50);
      }
    }
    // The same keys in the same order as in isExtendedKeyAccepted: Del, Ins, End, Home, Left,
    // Right, Down, Up, PgDn, PgUp and F1. F2 is missing because it is refused while f2EndsEdit is
    // false.
    const std::vector<int> extended = {83, 82, 79, 71, 75, 77, 80, 72, 81, 73, 59};
    for (int scan = 0; scan <= 255; ++scan) {
      if (scan == 80 || scan == 72 || scan == 81 || scan == 73 || scan == 59) continue;  // end the edit
      SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << " scan " << scan);
      t.speaker.beeps = 0;
      compact = "AB";
      padded = "AB";
      number = "12";
      t.keyboard.press(Key::extended(static_cast<std::uint8_t>(scan)));
      EXPECT_FALSE(edit(kind));
      const bool known = std::find(extended.begin(), extended.end(), scan) != extended.end();
      EXPECT_EQ(t.speaker.beeps, known ? 0 : 1);
    }
  }
}

TEST_F(FieldEditor, NameFieldGivesTheTextWithAndWithoutBlanks) {
  compact = "XYZ";
  t.keyboard.type("AB CD");
  t.keyboard.press(keyEnter);
  number = "untouched";
  value = 7;
  ASSERT_TRUE(edit(FieldKind::name));
  EXPECT_EQ(compact, "ABCD");
  // One character for each of the six cells: both the typed blank and the unused last cell come
  // out as spaces. The number and value belong to the numeric kind, and endText leaves them alone.
  EXPECT_EQ(padded, "AB CD ");
  EXPECT_EQ(field(), "ABCD" + masks(2));
  EXPECT_EQ(number, "untouched");
  EXPECT_EQ(value, 7.0f);
  EXPECT_FALSE(t.console.cursorVisible());
}

TEST_F(FieldEditor, NameFieldOpensWithTheCompactText) {
  compact = "C:\\A1";
  // A name edit opens from compactText; paddedText is just an output for this kind.
  padded = "ignored";
  EXPECT_FALSE(edit(FieldKind::name));
  EXPECT_EQ(field(), "C:\\A1" + mask);
}

TEST_F(FieldEditor, FreeTextKeepsBlanksAsSpaces) {
  padded = "a b";
  compact = "ignored";
  t.keyboard.press({keyEnd, keyRight});
  // Code 0x85 is "à" in code page 437, which is why the screen check below expects U+00E0. Free
  // text takes every code from 32 up.
  t.keyboard.type("?.\x85");
  t.keyboard.press({keyHome, keyRight});
  // Puts a mask cell in place of the initial space. endText turns it back into a space for the
  // padded text and leaves it out of the compact one.
  t.keyboard.type(" ");
  t.keyboard.press(keyEnter);
  ASSERT_TRUE(edit(FieldKind::freeText));
  EXPECT_EQ(padded, "a b?.\x85");
  EXPECT_EQ(compact, "ab?.\x85");
  EXPECT_EQ(field(), "a b?.\u00E0");
  EXPECT_EQ(t.speaker.beeps, 0);
}

TEST_F(FieldEditor, FreeTextSpacesAreTextNotBlanks) {
  // The six characters fill the field with real spaces at the end; were those mask cells, End
  // would stop at column 52.
  padded = "a b   ";
  t.keyboard.press({keyHome, keyEnd});
  EXPECT_FALSE(edit(FieldKind::freeText));
  EXPECT_EQ(field(), "a b   ");
  EXPECT_EQ(cursor(), 55);  // End finds the last space, which is no blank
}

TEST_F(FieldEditor, SpaceWritesABlankNeverASpace) {
  for (FieldKind kind : {FieldKind::numeric, FieldKind::name, FieldKind::freeText}) {
    SCOPED_TRACE(static_cast<int>(kind));
    number = "123";
    compact = "ABC";
    padded = "ABC";
    // For each kind the space is exchanged for maskChar before it is written, over the first
    // character here.
    t.keyboard.type(" ");
    EXPECT_FALSE(edit(kind));
    EXPECT_EQ(t.text(row, 50, 50), mask);
    EXPECT_EQ(cursor(), 51);
  }
}

TEST_F(FieldEditor, HomeAndEndFindTheEndsOfTheText) {
  t.keyboard.type("  12");
  t.keyboard.press(keyHome);
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), masks(2) + "12" + masks(2));
  EXPECT_EQ(cursor(), 52);

  number.clear();
  t.keyboard.type("  12");
  t.keyboard.press(keyEnd);
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(cursor(), 53);

  number.clear();
  // With no text in the field both searches fall back to the first column, so End does not go to
  // the last one.
  for (Key key : {keyHome, keyEnd}) {
    t.keyboard.press({keyRight, keyRight, key});
    EXPECT_FALSE(edit(FieldKind::numeric));
    EXPECT_EQ(cursor(), 50);
  }
}

TEST_F(FieldEditor, MovesStopAtTheFieldEndsSilently) {
  number = "123456";
  t.keyboard.press({keyBackspace, keyLeft});
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "123456");
  EXPECT_EQ(cursor(), 50);

  t.keyboard.press({keyEnd, keyRight, keyRight});
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(cursor(), 55);

  // Del in the last column has no cells to move left; it just turns the 6 into a mask cell.
  t.keyboard.press({keyEnd, keyDel});
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "12345" + mask);
  EXPECT_EQ(cursor(), 55);
  EXPECT_EQ(t.speaker.beeps, 0);
}

TEST_F(FieldEditor, BackspaceAndDelCloseUpTheRest) {
  number = "123456";
  // Backspace at column 52 removes the 2 before the cursor; below, Del at column 51 removes the
  // same 2 under it. Both edits open with 123456, as the first one does not end.
  t.keyboard.press({keyRight, keyRight, keyBackspace});
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "13456" + mask);
  EXPECT_EQ(cursor(), 51);

  t.keyboard.press({keyRight, keyDel});
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "13456" + mask);
  EXPECT_EQ(cursor(), 51);
}

TEST_F(FieldEditor, WritesInTheCurrentColourAndLeavesItSet) {
  t.console.setColour(0, 15);
  number = "42";
  t.keyboard.press(keyEnter);
  ASSERT_TRUE(edit(FieldKind::numeric));
  for (int c = first; c <= last; ++c) EXPECT_EQ(t.attr(row, c), 0x70) << c;
  // The cells on both sides keep 0x07, which shows that no write went outside the field.
  EXPECT_EQ(t.attr(row, first - 1), 0x07);
  EXPECT_EQ(t.attr(row, last + 1), 0x07);
  EXPECT_EQ(t.console.currentAttribute(), 0x70);
}

TEST_F(FieldEditor, EveryCallStartsInOverwriteModeOnTheFirstColumn) {
  t.keyboard.press({keyIns, keyEnd, keyEnter});
  number = "12";
  ASSERT_TRUE(edit(FieldKind::numeric));
  // The insert mode is a local variable of runEdit, so the Ins of the first edit is gone. The
  // second edit opens with the 12 that the first one wrote back.
  EXPECT_FALSE(edit(FieldKind::numeric));
  EXPECT_EQ(cursor(), 50);
  EXPECT_EQ(t.console.cursorShape(), overwriteCursor);
}

// A text wider than the field (a load of the DXB edition's eight cells in
// the DXF edition's six, a computed moment) shows its first five characters
// and the mark "»" and never runs past the field. Every key acts on the
// whole text: typing over one character keeps all the others. Left as
// given, the field keeps the whole text and value.
TEST_F(FieldEditor, WiderTextIsEditedWhole) {
  t.console.setCursor(row, last + 1);
  // A guard in the cell right after the field: a write running past the last column would replace
  // it.
  t.console.writeText("|");
  // End goes to the 6 of -12345.6. Del there leaves -12345. with its point, and Backspace then
  // takes the point too, so the remaining six characters fit and the mark is gone. End and Right
  // reach the mask cell kept behind the text, where 7 makes -12345.67.
  const struct {
    FieldKind kind;
    std::vector<Key> keys;
    const char* shown;   // after the edit
    const char* result;  // the kind's output
    float value;         // numeric only
  } cases[] = {
      {FieldKind::numeric, {keyRight, keyLeft, keyIns, keyEnter}, "-1234\u00bb", "-12345.6", -12345.6f},
      {FieldKind::numeric, {keyEnd, keyDel, keyEnter}, "-1234\u00bb", "-12345.", -12345},
      {FieldKind::numeric, {keyEnd, Key::character('7'), keyEnter}, "-1234\u00bb", "-12345.7", -12345.7f},
      {FieldKind::numeric, {Key::character('9'), keyEnter}, "91234\u00bb", "912345.6", 912345.6f},
      {FieldKind::numeric, {keyRight, keyIns, Key::character('9'), keyEnter}, "-9123\u00bb", "-912345.6", -912345.6f},
      {FieldKind::numeric, {keyEnd, keyDel, keyBackspace, keyEnter}, "-12345", "-12345", -12345},
      {FieldKind::numeric, {keyEnd, keyRight, Key::character('7'), keyEnter}, "-1234\u00bb", "-12345.67", -12345.67f},
      {FieldKind::name, {keyPgDn}, "ABCDE\u00bb", "ABCDEFGHIJ", 0},
      {FieldKind::name, {keyEnd, Key::character('X'), keyPgDn}, "ABCDE\u00bb", "ABCDEFGHIX", 0},
      {FieldKind::name, {Key::character('X'), keyPgDn}, "XBCDE\u00bb", "XBCDEFGHIJ", 0},
      {FieldKind::name, {keyRight, Key::character(' '), keyPgDn}, "ACDEF\u00bb", "ACDEFGHIJ", 0},
      {FieldKind::freeText, {keyUp}, "abcde\u00bb", "abcdefghij", 0},
      {FieldKind::freeText, {keyRight, Key::character(' '), keyUp}, "a cde\u00bb", "a cdefghij", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    number = "-12345.6";
    // An edit that ends with its text unchanged does not write the value, so the first row finds
    // the one set here.
    value = -12345.6f;
    compact = "ABCDEFGHIJ";
    padded = "abcdefghij";
    for (Key key : c.keys) t.keyboard.press(key);
    ASSERT_TRUE(edit(c.kind));
    EXPECT_EQ(t.text(row, last + 1, last + 1), "|");
    EXPECT_EQ(t.console.cursorRow(), row);
    EXPECT_EQ(field(), c.shown);
    const std::string& result =
        c.kind == FieldKind::numeric ? number : c.kind == FieldKind::name ? compact : padded;
    EXPECT_EQ(result, c.result);
    if (c.kind == FieldKind::numeric) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(t.speaker.beeps, 0);
  }
}

// While a wider text is edited the field shows the part around the cursor:
// "«" in the first cell where text is cut before it, "»" in the last where
// text is cut after it, both in the field's colour.
TEST_F(FieldEditor, WiderTextScrollsWithTheCursor) {
  t.console.setColour(0, 15);
  // With the row at its start the mark covers the sixth cell, so the cursor can go as far as the
  // fifth. One more Right scrolls by one, which puts a mark on the left as well and keeps the
  // cursor in column 54. After three Dels the six characters left fit, and both marks go.
  const struct {
    std::vector<Key> keys;
    std::string shown;
    int cursor;
  } steps[] = {
      {{}, "-1248\u00bb", 50},
      {{keyRight, keyRight, keyRight, keyRight}, "-1248\u00bb", 54},
      {{keyRight}, "\u00ab2481\u00bb", 54},
      {{keyEnd}, "\u00ab48128", 55},
      {{keyLeft, keyLeft, keyLeft, keyLeft}, "\u00ab48128", 51},
      {{keyLeft}, "\u00ab2481\u00bb", 51},
      {{keyHome}, "-1248\u00bb", 50},
      {{keyEnd, Key::character('7')}, "\u00ab8127" + masks(1), 55},
      {{Key::character('5')}, "\u00ab1275" + masks(1), 55},
      {{keyHome, keyDel, keyDel, keyDel}, "481275", 50},
      {{keyDel}, "81275" + masks(1), 50},
  };
  // An edit cannot be taken up again once its keys ran out, so each step replays the keys of the
  // steps before it from the initial text.
  std::vector<Key> sofar;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.shown);
    sofar.insert(sofar.end(), s.keys.begin(), s.keys.end());
    number = "-1248128";
    for (Key key : sofar) t.keyboard.press(key);
    EXPECT_FALSE(edit(FieldKind::numeric));
    EXPECT_EQ(field(), s.shown);
    EXPECT_EQ(cursor(), s.cursor);
    for (int c = first; c <= last; ++c) EXPECT_EQ(t.attr(row, c), 0x70) << c;
  }
  number = "-1248128";
  t.keyboard.press({keyEnd, keyLeft});
  t.keyboard.type("0");
  t.keyboard.press(keyEnter);
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_EQ(number, "-1248108");
  EXPECT_EQ(value, -1248108.0f);
  // The finished text is shown from its first character again, however far the field had scrolled.
  EXPECT_EQ(field(), "-1248\u00bb");
  EXPECT_EQ(t.speaker.beeps, 0);
}

// A wider text is checked whole, and grows up to the editor's limit; an
// insert that would drop a character at the limit is refused.
TEST_F(FieldEditor, WiderTextIsCheckedWholeAndNeverDropsACharacter) {
  number = "12345-78";
  t.keyboard.press(keyEnd);
  t.keyboard.type("9");
  t.keyboard.press(keyEnter);
  EXPECT_FALSE(edit(FieldKind::numeric));
  // The minus sign of 12345-79 has five characters before it, and each one beeps. The check covers
  // the whole text and not just the part on screen.
  EXPECT_EQ(t.speaker.beeps, 5);

  t.speaker.beeps = 0;
  // At exactly the limit no mask cell is added behind the text, so the insert of 2 is refused with
  // a beep. The second Ins returns to overwriting, and 3 may replace the last character because
  // the length stays the same.
  number = std::string(longestEditedText, '1');
  t.keyboard.press(keyIns);
  t.keyboard.type("2");
  t.keyboard.press({keyEnd, keyIns});
  t.keyboard.type("3");
  t.keyboard.press(keyEnter);
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_EQ(t.speaker.beeps, 1);
  EXPECT_EQ(number, std::string(longestEditedText - 1, '1') + "3");
}

TEST_F(FieldEditor, FieldLookOfATextMarksOneWiderThanTheField) {
  EXPECT_EQ(fieldLook("12.5", 6), "12.5");
  EXPECT_EQ(fieldLook("123456", 6), "123456");
  // fieldLook returns raw screen codes, so the mark is the single byte 0xAF here, while the field
  // checks above see it as "»".
  EXPECT_EQ(fieldLook("1234567", 6), "12345\xAF");
  // A single cell has room for the mark and for no character of the text.
  EXPECT_EQ(fieldLook("SN", 1), "\xAF");
}

TEST_F(FieldEditor, FieldInTheLastColumnStaysOnItsRow) {
  first = 75;
  last = 80;
  row = 25;
  t.keyboard.press(keyEnd);
  // The first 9 replaces the 6 in column 80 and the cursor stays there, so the second 9 goes into
  // the same cell.
  t.keyboard.type("99");
  t.keyboard.press(keyEnter);
  number = "123456";
  ASSERT_TRUE(edit(FieldKind::numeric));
  EXPECT_EQ(field(), "123459");
  // A blank in the top left cell shows that nothing written at the end of the last row came round
  // to the start of the screen.
  EXPECT_EQ(t.text(1, 1, 1), " ");
}

}  // namespace
}  // namespace travex::testing
