// Going back and forth between the screens of a pass, the help window and
// Esc, typed in a real terminal.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_run.h"

namespace travex::e2e {
namespace {

struct Navigation : ProgramRun {
  void expectText(int row, int column, const std::string& text) {
    EXPECT_EQ(t().text(row, column, column + static_cast<int>(text.size()) - 1), text)
        << "at row " << row << ", column " << column << "\n"
        << t().dump();
  }
};

TEST_F(Navigation, PgUpFromEachScreenShowsTheScreenBeforeWithTheValuesKept) {
  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  answerNo();
  ASSERT_TRUE(shows(countsMark));
  enterEach({"2"});
  typeThen("1", "PgUp");
  ASSERT_TRUE(shows(openingMark));
  expectText(10, 58, "N");
  expectText(14, 58, "N");

  t().sendKey("PgDn");
  ASSERT_TRUE(shows(countsMark));
  expectText(14, 60, "2");
  expectText(16, 60, "1");
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(lengthsMark));
  enterEach({"5"});
  typeThen("4", "PgUp");
  ASSERT_TRUE(shows(countsMark));
  expectText(14, 60, "2");

  t().sendKey("PgDn");
  ASSERT_TRUE(shows(lengthsMark));
  expectText(5, 50, "5");
  expectText(6, 50, "4");
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(loadsMark));
  enterEach({"100", "-200", "-300", "150", "-300"});
  typeThen("-100", "PgUp");
  ASSERT_TRUE(shows(lengthsMark));
  expectText(5, 50, "5");

  t().sendKey("PgDn");
  ASSERT_TRUE(shows(loadsMark));
  expectText(5, 31, "100");
  expectText(6, 73, "-100");
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(optionsMark));
  enterEach({"S", "100", "100", "50", "20", "S"});
  typeThen("TRAVE", "PgUp");
  ASSERT_TRUE(shows(loadsMark));
  expectText(6, 53, "-300");

  t().sendKey("PgDn");
  ASSERT_TRUE(shows(optionsMark));
  expectText(18, 29, "TRAVE");
  EXPECT_TRUE(folder.read("TRAVE.DXF").empty()) << "nothing drawn while going back and forth";
  endWithEsc();
}

TEST_F(Navigation, F1OpensTheHelpOverTheScreenAndF1ClosesIt) {
  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  answerNo();
  ASSERT_TRUE(shows(countsMark));
  // The screen but its two fields, which the field editor redraws.
  auto around = [this] {
    std::string rows;
    for (int row = 1; row <= 25; ++row)
      if (row != 14 && row != 16) rows += t().row(row) + "\n";
    return rows;
  };
  const std::string before = around();
  t().sendKey("F1");
  ASSERT_TRUE(t().waitForScreenText("interfacciabile con AUTOCAD")) << t().dump();
  t().sendKey("F1");
  ASSERT_TRUE(t().waitFor([&] { return around() == before; })) << before << "\n" << t().dump();
  EXPECT_EQ(t().screen().find("AUTOCAD  per il disegno"), std::string::npos);
  endWithEsc();
}

TEST_F(Navigation, RefusedKeysAndCtrlSNeverHoldUpTheKeysTypedAfterThem) {
  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  answerNo();
  ASSERT_TRUE(shows(countsMark));
  // A pasted burst of letters the count field refuses, then F1: a bell for
  // each letter, and the help without waiting for a hundred tones.
  t().send(std::string(100, 'x'));
  t().sendKey("F1");
  ASSERT_TRUE(t().waitForScreenText("interfacciabile con AUTOCAD")) << t().dump();
  EXPECT_TRUE(t().waitFor([&] { return t().bells() == 100; })) << t().bells();
  t().sendKey("F1");
  ASSERT_TRUE(t().waitFor([&] { return t().screen().find("interfacciabile") == std::string::npos; })) << t().dump();
  // Ctrl-S is a refused key like any other, not a stop of the output.
  t().send("\x13");
  t().type("7");
  ASSERT_TRUE(t().waitForText(14, 60, "7")) << t().dump();
  EXPECT_TRUE(t().waitFor([&] { return t().bells() == 101; })) << t().bells();
  endWithEsc();
}

TEST_F(Navigation, EscOnTheOpeningScreenEndsTheProgramAndGivesTheTerminalBack) {
  ASSERT_TRUE(start(TRAVEX_DXB_BINARY));
  endWithEsc();
}

}  // namespace
}  // namespace travex::e2e
