#include "output/drawing_writer.h"

#include <cmath>
#include <cstdio>

namespace travex {

std::string elapsedTimeText(double seconds) {
  constexpr double most = 99 * 3600 + 59 * 60 + 59;  // the text keeps its width
  double whole = std::floor(seconds + 0.5);           // half a second rounds up
  if (!(whole >= 0)) whole = 0;
  if (whole > most) whole = most;
  const auto total = static_cast<unsigned>(whole);
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace travex
