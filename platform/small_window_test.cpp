// The message of a window smaller than the screen, laid out for its size.
#include "platform/small_window.h"

#include <gtest/gtest.h>

namespace travex::platform {
namespace {

TEST(SmallWindow, TheMessageBreaksBetweenWordsAndEndsWithThePresentSize) {
  const struct {
    int columns;
    int rows;
    std::vector<std::string> lines;
  } cases[] = {
      {79, 25,
       {"Finestra troppo piccola: servono 80 x 25 caratteri. Allargare la finestra o", "premere Ctrl-C per uscire",
        "(ora 79 x 25)"}},
      {30, 20,
       {"Finestra troppo piccola:", "servono 80 x 25 caratteri.", "Allargare la finestra o", "premere Ctrl-C per uscire",
        "(ora 30 x 20)"}},
      {8, 3, {"Finestra", "troppo", "piccola:"}},
      {5, 2, {"Fines", "tropp"}},
      {0, 10, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tooSmallLines(c.columns, c.rows), c.lines) << c.columns << " x " << c.rows;
}

}  // namespace
}  // namespace travex::platform
