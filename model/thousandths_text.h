// Coordinates as whole thousandths of a drawing unit, written as the
// shortest decimal and never in exponent form: the number text of the
// picture (SVG) and the printed sheet (PDF), whose readers take no
// exponents. The count is the DXF's (v x 1000 + 0.5 stored as a single,
// then its floor), so that every file of a drawing holds the same numbers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/coordinate_text.h"

namespace travex {

// v in whole thousandths, halves upwards, kept within a range any reader takes.
inline std::int64_t thousandths(float v) {
  const float sum = coordinateText::scaledSum(v);
  if (std::fabs(sum) < 1e15f) {
    // The floor of the sum, by truncation corrected for negative sums.
    auto count = static_cast<std::int64_t>(sum);
    if (static_cast<float>(count) > sum) --count;
    return count;
  }
  constexpr double most = 1e15;
  return static_cast<std::int64_t>(std::clamp(std::floor(static_cast<double>(sum)), -most, most));
}

// A count of thousandths as the shortest decimal: 1250 -> "1.25", -100 ->
// "-.1", 0 -> "0". Writes at most 21 bytes; returns the end.
inline char* putThousandths(char* out, std::int64_t count) {
  if (count == 0) {
    *out++ = '0';
    return out;
  }
  if (count < 0) {
    *out++ = '-';
    count = -count;
  }
  const std::uint64_t whole = static_cast<std::uint64_t>(count) / 1000;
  std::uint64_t fraction = static_cast<std::uint64_t>(count) % 1000;
  if (whole > 0) {
    char digits[24];
    int n = 0;
    for (std::uint64_t w = whole; w > 0; w /= 10) digits[n++] = static_cast<char>('0' + w % 10);
    while (n > 0) *out++ = digits[--n];
  }
  if (fraction > 0) {
    int places = 3;
    while (fraction % 10 == 0) fraction /= 10, --places;
    *out++ = '.';
    for (int k = places - 1; k >= 0; --k) {
      std::uint64_t d = fraction;
      for (int p = 0; p < k; ++p) d /= 10;
      *out++ = static_cast<char>('0' + d % 10);
    }
  }
  return out;
}

inline std::string thousandthsText(std::int64_t count) {
  char digits[32];
  return std::string(digits, putThousandths(digits, count));
}

}  // namespace travex
