// The moments computed in the screens of the real program: F2 on the
// load-condition table, PgDn in its window, the computed moments on the
// table, in the recorded data file and in the drawing.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_run.h"

namespace travex::e2e {
namespace {

constexpr ScreenMark windowMark{2, 30, " Calcolo della trave "};

struct ComputedMoments : ProgramRun {
  // The value field of span `span`, column 1 Q, 2 MS, 3 MD, in the DXF
  // edition's six cells, masks dropped.
  std::string shown(int span, int column) {
    const int first = column == 1 ? 31 : column == 2 ? 53 : 73;
    std::string text = t().text(span + 4, first, first + 5);
    const std::string mask = "\u2592";
    for (std::size_t at; (at = text.find(mask)) != std::string::npos;) text.erase(at, mask.size());
    return text;
  }
};

// Two equal spans of 5 m under 1000 kg/m, pinned at both ends: by hand
// -QL²/8 = -1000 · 25 / 8 = -3125 kgm at the middle support, 0 at the ends.
// The window's defaults are those ends and equal stiffness, so F2 then PgDn
// is all it takes.
TEST_F(ComputedMoments, F2ThenPgDnComputesTheMomentsOfTwoEqualSpans) {
  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  enterEach({"N", "S"});
  typeThen("CALCOLO", "PgDn");
  ASSERT_TRUE(shows(countsMark));
  enterEach({"2"});
  typeThen("1", "PgDn");
  ASSERT_TRUE(shows(lengthsMark));
  enterEach({"5"});
  typeThen("5", "PgDn");
  ASSERT_TRUE(shows(loadsMark));
  enterEach({"1000", "", ""});
  t().type("1000");
  t().sendKey("F2");
  ASSERT_TRUE(shows(windowMark));
  EXPECT_EQ(t().text(3, 31, 31), "A");
  EXPECT_EQ(t().text(3, 63, 63), "A");
  EXPECT_EQ(t().text(6, 22, 22), "M");
  t().sendKey("PgDn");
  const auto windowGone = [&] { return t().text(2, 1, 80) == std::string(80, ' '); };
  ASSERT_TRUE(t().waitFor([&] { return windowGone() && shown(1, 3) == "-3125" && shown(2, 2) == "-3125"; }))
      << t().dump();
  t().pump();
  EXPECT_EQ(shown(1, 1), "1000");
  EXPECT_EQ(shown(1, 2), "0");
  EXPECT_EQ(shown(2, 1), "1000");
  EXPECT_EQ(shown(2, 2), "-3125");
  EXPECT_EQ(shown(2, 3), "0");
  EXPECT_EQ(t().cursorRow(), 5);
  EXPECT_EQ(t().cursorColumn(), 31);

  // Esc in the window closes it and the program goes on.
  t().sendKey("F2");
  ASSERT_TRUE(shows(windowMark));
  t().sendKey("Esc");
  ASSERT_TRUE(t().waitFor(windowGone)) << t().dump();
  EXPECT_TRUE(t().running());

  t().sendKey("PgDn");
  ASSERT_TRUE(shows(optionsMark));
  enterEach({"S", "100", "100", "50", "20", "S"});
  typeThen("TRAVE", "PgDn");
  ASSERT_TRUE(drawingDone());
  // The data file holds the computed moments as typed ones.
  const std::string recorded = folder.read("CALCOLO.cad");
  EXPECT_NE(recorded.find("-3125"), std::string::npos) << recorded;
  t().sendKey("Enter");
  endWithEsc();
}

}  // namespace
}  // namespace travex::e2e
