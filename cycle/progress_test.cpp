/*
 * Checks the percentage a ScreenProgress shows and the way it shares the keyboard with the
 * screens. Each test sets a manual clock, types on the scripted keyboard and calls update, whose
 * false result means Esc was found. Keys that update took in are then read through ui.keyboard,
 * which proves they were kept in order.
 */
#include "cycle/progress.h"

#include <gtest/gtest.h>

#include "tests/support/test_console.h"

namespace travex::testing {
namespace {

using platform::Key;

struct Progress : ::testing::Test {
  TestConsole t;
  // Built from t and passed on to ui, so t must be declared before it and ui after it.
  TypeAheadKeyboard keys{t.keyboard};
  Ui ui{t.console, t.display, keys, t.speaker};
  ManualClock clock;
  std::string row22() const { return t.text(22, 48, 51); }
};

// The first second shows nothing, but the keys are heard from the start:
// Esc abandons the drawing at its first report, the others are kept.
TEST_F(Progress, ADrawingUnderASecondShowsNothingButHearsEscFromTheStart) {
  // Starting away from zero shows that time is counted from the construction: 100.001 is a
  // millisecond in, not 100 seconds.
  clock.time = 100;
  ScreenProgress progress(ui, keys, clock);
  t.keyboard.type("a");
  clock.time = 100.001;
  EXPECT_TRUE(progress.update(4096, 10000));
  EXPECT_EQ(row22(), "    ");
  EXPECT_EQ(t.keyboard.remaining(), 0u) << "taken in and kept";
  t.keyboard.press(platform::keyEsc);
  t.keyboard.type("b");
  clock.time = 100.002;
  EXPECT_FALSE(progress.update(8192, 10000));
  EXPECT_EQ(row22(), "    ");
  for (char c : std::string("ab")) EXPECT_EQ(ui.keyboard.waitKey(), Key::character(c));
}

TEST_F(Progress, AfterASecondTheWholePercentageStandsFromColumn48) {
  ScreenProgress progress(ui, keys, clock);
  t.console.setColour(0, 15);
  // 999999 of 1000000 is 99.9999 percent and shows 99, so the figure is cut, not rounded; a total
  // of 0 shows 100%.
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

TEST_F(Progress, EscAbandonsTheDrawingOtherKeysWaitForTheNextScreen) {
  ScreenProgress progress(ui, keys, clock);
  clock.time = 2;
  t.keyboard.type("ab");
  EXPECT_TRUE(progress.update(1, 10));
  EXPECT_EQ(t.keyboard.remaining(), 0u);
  t.keyboard.press(platform::keyEsc);
  t.keyboard.type("c");
  EXPECT_FALSE(progress.update(2, 10));
  for (char c : std::string("abc")) EXPECT_EQ(ui.keyboard.waitKey(), Key::character(c));
  // The script is used up: the Esc was consumed by update and is not handed to the screens.
  EXPECT_THROW(ui.keyboard.waitKey(), ScriptExhausted);
}

TEST(TypeAhead, KeepsWhatAPcKeyboardBufferHoldsInOrder) {
  TestConsole t;
  TypeAheadKeyboard keys(t.keyboard);
  t.keyboard.type("0123456789abcdefgh");  // 18 keys
  keys.takeWaiting();
  EXPECT_EQ(t.keyboard.remaining(), 3u) << "the rest stays with the keyboard";
  // Takes the last three off the keyboard, but the queue already holds 15, so they are dropped.
  keys.takeWaiting();
  EXPECT_EQ(t.keyboard.remaining(), 0u);
  std::string got;
  while (const std::optional<Key> key = keys.pollKey()) got += static_cast<char>(key->code);
  EXPECT_EQ(got, "0123456789abcde");
  EXPECT_FALSE(keys.takeEsc());
}

}  // namespace
}  // namespace travex::testing
