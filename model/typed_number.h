// The number the field editor makes of a text standing in a number field's
// cells, written once for the editor itself and for the beam data file,
// which reads a recorded text that is no number as the field would.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace travex {

// The number a checked text spells: spaces ignored, an optional leading
// minus, digits with at most one point; no digits give 0. Stored as the
// nearest single, as the hardware rounds: past the largest single by half a
// unit or more it is an infinity (never an undefined conversion).
inline float typedNumberValue(std::string_view text) {
  std::string digits;
  for (char ch : text)
    if (ch != ' ') digits.push_back(ch);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) value = 0;
  constexpr float largest = std::numeric_limits<float>::max();
  const double halfway = static_cast<double>(largest) + std::ldexp(1.0, 103);
  constexpr float infinity = std::numeric_limits<float>::infinity();
  if (std::fabs(value) >= halfway) return value < 0 ? -infinity : infinity;
  if (std::fabs(value) > largest) return value < 0 ? -largest : largest;
  return static_cast<float>(value);
}

// A text as the field editor's check at the end of an edit takes it: of its
// characters only digits, points, minus signs and spaces count; a minus sign
// after any other character, a second minus sign or a second point refuse
// it (no value). "0x10" gives 10, "12x" 12, "1.2.3" and "5-" nothing.
inline std::optional<float> numberAsTyped(std::string_view text) {
  int minusSigns = 0, points = 0;
  std::string collected;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '-' && ++minusSigns == 1 && i != 0) return std::nullopt;
    if (ch == '.') ++points;
    if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == ' ') collected.push_back(ch);
  }
  if (minusSigns > 1 || points > 1) return std::nullopt;
  return typedNumberValue(collected);
}

}  // namespace travex
