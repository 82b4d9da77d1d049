// The two-page help window over any screen, closed with F1.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace travex {

// The three lines of page 1 (rows 8, 13, 14) that name the drawing format.
struct HelpFormatLines {
  std::string_view row8;
  std::string_view row13;
  std::string_view row14;
};

void showHelp(Ui& ui, const HelpFormatLines& formatLines);

}  // namespace travex
