// The help window over any screen, closed with F1: what the program makes
// and how the drawing is loaded, the input data, and the calculation window
// that F2 opens over the load-condition table; PgDn and PgUp turn its pages.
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
