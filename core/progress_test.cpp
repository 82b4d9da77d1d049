/*
 * Checks drawing progress with a clock set by hand and keys queued beforehand. In the first second
 * an update leaves screen and keyboard alone; later ones write a four-character percentage and
 * read the waiting keys. A false return means the drawing is abandoned.
 */
#include "core/progress.h"

#include <gtest/gtest.h>

#include "tests/support/test_console.h"

namespace travex::testing {
namespace {

struct Progress : ::testing::Test {
  TestConsole t;
  ManualClock clock;
  std::string row22() const { return t.text(22, 48, 51); }
};

TEST_F(Progress, ADrawingUnderASecondShowsNothingAndTakesNoKey) {
  clock.time = 100;
  ScreenProgress progress(t.ui, clock);
  t.keyboard.press(platform::keyEsc);
  // Only 0.9 s after the start, so even Esc must stay queued.
  clock.time = 100.9;
  EXPECT_TRUE(progress.update(4096, 10000));
  EXPECT_EQ(row22(), "    ");
  EXPECT_EQ(t.keyboard.remaining(), 1u);
}

TEST_F(Progress, AfterASecondTheWholePercentageStandsFromColumn48) {
  ScreenProgress progress(t.ui, clock);
  t.console.setColour(0, 15);
  // Percentages are cut, not rounded: 999999 of 1000000 gives 99%. A zero total counts as
  // finished.
  const struct {
    std::uint64_t done, total;
    const char* shown;
  } cases[] = {{42, 100, " 42%"}, {4096, 1000000, "  0%"}, {999999, 1000000, " 99%"}, {7, 7, "100%"}, {5, 0, "100%"}};
  clock.time = 1.0;
  for (const auto& c : cases) {
    EXPECT_TRUE(progress.update(c.done, c.total));
    EXPECT_EQ(row22(), c.shown) << c.done << " of " << c.total;
  }
  EXPECT_EQ(t.attr(22, 48), 0x70);
  EXPECT_FALSE(t.console.cursorVisible());
}

TEST_F(Progress, EscAbandonsTheDrawingOtherKeysAreDropped) {
  ScreenProgress progress(t.ui, clock);
  clock.time = 2;
  t.keyboard.type("ab");
  t.keyboard.press(platform::keyEnter);
  EXPECT_TRUE(progress.update(1, 10));
  EXPECT_EQ(t.keyboard.remaining(), 0u);
  t.keyboard.type("a");
  // Esc must be found behind another waiting key.
  t.keyboard.press(platform::keyEsc);
  EXPECT_FALSE(progress.update(2, 10));
}

}  // namespace
}  // namespace travex::testing
