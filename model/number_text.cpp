#include "model/number_text.h"

#include "model/coordinate_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace travex {

namespace {

// |x| = digits × 10^exponent, digits without trailing zeros (0 for zero).
struct SevenDigits {
  std::uint32_t digits = 0;
  int exponent = 0;
};

// Rounds the exact decimal value of |x| to 7 significant digits, an 8th
// digit of 5 or more rounding up. A single is a dyadic rational, so its
// decimal expansion ends; printed in fixed form with as many decimals as the
// smallest single has (149), the text below is that expansion, exact.
SevenDigits roundToSevenDigits(float x) {
  char text[48 + 150];
  const double magnitude = std::fabs(static_cast<double>(x));
  const auto printed = std::to_chars(text, text + sizeof text, magnitude,
                                     std::chars_format::fixed, 149);
  const char* end = printed.ptr;

  // The place value of each digit: the digit just before the point is 10^0.
  const char* point = text;
  while (point < end && *point != '.') ++point;
  const char* first = text;
  while (first < end && (*first == '0' || *first == '.')) ++first;
  if (first == end) return {};  // zero
  int firstPlace = first < point ? static_cast<int>(point - first) - 1
                                 : -static_cast<int>(first - point);

  std::uint32_t digits = 0;
  int taken = 0;
  const char* p = first;
  for (; taken < 7; ++p) {
    if (p == end) {  // fewer than 7 digits in all: pad with zeros
      digits *= 10;
      ++taken;
      continue;
    }
    if (*p == '.') continue;
    digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
    ++taken;
  }
  while (p < end && *p == '.') ++p;
  if (p < end && *p >= '5') {
    ++digits;
    if (digits == 10000000) {  // carry out of the first digit
      digits = 1000000;
      ++firstPlace;
    }
  }
  SevenDigits rounded{digits, firstPlace - 6};
  while (rounded.digits % 10 == 0) {
    rounded.digits /= 10;
    ++rounded.exponent;
  }
  return rounded;
}

int digitCount(std::uint32_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// Writes the n decimal digits of v, leading zeros included.
char* writeDigits(std::uint32_t v, int n, char* out) {
  for (int i = n - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return out + n;
}

char* writeRepeated(char c, int count, char* out) {
  for (int i = 0; i < count; ++i) *out++ = c;
  return out;
}

// The text of digits × 10^exponent: fixed form while it needs no more than
// 7 places and no exponent beyond ±7, the exponent form otherwise.
char* writeSevenDigits(SevenDigits value, char* out) {
  char digits[8];
  const int n = digitCount(value.digits);
  writeDigits(value.digits, n, digits);
  const int e = value.exponent;
  if (std::abs(e) <= 7 && e + n <= 7) {
    if (e >= 0) {
      for (int i = 0; i < n; ++i) *out++ = digits[i];
      return writeRepeated('0', e, out);
    }
    if (e > -n) {
      for (int i = 0; i < n + e; ++i) *out++ = digits[i];
      *out++ = '.';
      for (int i = n + e; i < n; ++i) *out++ = digits[i];
      return out;
    }
    *out++ = '.';
    out = writeRepeated('0', -(e + n), out);
    for (int i = 0; i < n; ++i) *out++ = digits[i];
    return out;
  }
  *out++ = digits[0];
  if (n > 1) {
    *out++ = '.';
    for (int i = 1; i < n; ++i) *out++ = digits[i];
  }
  *out++ = 'E';
  const int power = e + n - 1;
  *out++ = power < 0 ? '-' : '+';
  const auto magnitude = static_cast<std::uint32_t>(std::abs(power));
  return writeDigits(magnitude, magnitude >= 100 ? 3 : 2, out);
}

std::string textOf(const char* begin, const char* end) { return std::string(begin, end); }

}  // namespace

char* writeExactMagnitudeText(float x, char* out) {
  if (std::isnan(x)) x = 0;  // no number: written as zero, never as "nan"
  if (std::isinf(x)) x = std::numeric_limits<float>::max();
  return writeSevenDigits(roundToSevenDigits(x), out);
}

char* writeMagnitudeText(float x, char* out) {
  if constexpr (std::endian::native == std::endian::little) {
    const float magnitude = std::fabs(x);
    if (magnitude >= 1e4f && magnitude < 1e7f) {
      // Without a sign the text has at most 8 bytes: the first word.
      const coordinateText::Text text = coordinateText::textFromTenThousand(magnitude);
      std::memcpy(out, &text.lo, 8);
      return out + text.size;
    }
  }
  return writeExactMagnitudeText(x, out);
}

std::string magnitudeText(float x) {
  char text[maxNumberTextSize];
  return textOf(text, writeMagnitudeText(x, text));
}

float roundToThousandths(float v) {
  const float count = std::floor(coordinateText::scaledSum(v));
  return count / 1000.0f;
}

namespace coordinateText {

constexpr FractionTexts fractions;
constexpr UnitTexts units;
constexpr ThreeDigitTexts threeDigits;

char* writeOther(float scaled, char* out) {
  const float count = std::floor(scaled);
  if (count == 0 || std::isnan(count)) {
    out[0] = ' ';
    out[1] = '0';
    return out + 2;
  }
  const float r = count / 1000.0f;
  if (r < 0) *out++ = '-';
  return writeMagnitudeText(r, out);
}

}  // namespace coordinateText

char* writeDxfNumberText(float v, char* out) { return coordinateText::write(v, out); }

std::string dxfNumberText(float v) {
  char text[maxNumberTextSize];
  return textOf(text, writeDxfNumberText(v, text));
}

std::string dataFileNumberText(float x) {
  char text[maxNumberTextSize];
  char* out = text;
  *out++ = x < 0 ? '-' : ' ';
  return textOf(text, writeMagnitudeText(x, out));
}

}  // namespace travex
