/*
 * Turns a number into digits with std::to_chars, which ignores the locale, then edits the text
 * into its Italian form; italianScale trims what italianNumber returns.
 */
#include "output/italian_number.h"

#include <charconv>
#include <cmath>

namespace travex {

std::string italianNumber(double v, int decimals) {
  if (!std::isfinite(v)) return "?";
  // The largest double has 309 digits before the point, so a sign, a point and up to 89 decimals
  // still fit.
  char digits[400];
  std::string text;
  double scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  const double scaled = std::fabs(v) * scale;
  if (scaled < 1e15) {
    // Halves away from zero, as by hand: 3802.5 -> 3803.
    const auto done = std::to_chars(digits, digits + sizeof digits, std::round(scaled), std::chars_format::fixed, 0);
    text.assign(digits, done.ptr);
    if (decimals > 0) {
      // 0.05 with 2 decimals arrives as "5", is padded to "005" and becomes "0.05".
      if (text.size() <= static_cast<std::size_t>(decimals))
        text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
      text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
    }
    if (v < 0) text.insert(0, "-");
  } else {
    const auto done = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
    text.assign(digits, done.ptr);
  }
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  // A value that rounds to zero carries no sign.
  if (text[0] == '-' && text.find_first_not_of("-0,") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string italianScale(double v) {
  std::string text = italianNumber(v, 3);
  if (const auto comma = text.find(','); comma != std::string::npos) {
    // "2,500" is cut after the 5; in "100,000" the last character other than 0 is the comma, which
    // goes too.
    const auto last = text.find_last_not_of('0');
    text.resize(last == comma ? comma : last + 1);
  }
  return text;
}

}  // namespace travex
