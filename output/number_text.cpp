#include "output/number_text.h"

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

// Thousandths counts below this are written straight from the count: the
// nearest single to count / 1000 rounds back to exactly that decimal at 7
// significant digits, which the tests check over the whole range.
constexpr float directCountLimit = 1e7f;

// v × 1000 + 0.5, formed exactly (a single times 1000 needs 34 bits) and
// stored as a single, then floored: the coordinate in whole thousandths.
float thousandthsCount(float v) {
  const auto scaled = static_cast<float>(static_cast<double>(v) * 1000.0 + 0.5);
  return std::floor(scaled);
}

std::string textOf(const char* begin, const char* end) { return std::string(begin, end); }

char* writeZero(char* out) {
  out[0] = ' ';
  out[1] = '0';
  return out + 2;
}

// The thousandths of a coordinate as the text writes them: "" for none,
// ".5", ".25", ".125", ..., built once.
struct FractionText {
  char bytes[4];
  std::uint8_t size;
};

struct FractionTexts {
  FractionText text[1000];
  constexpr FractionTexts() : text{} {
    for (int f = 1; f < 1000; ++f) {
      int places = 3, digits = f;
      while (digits % 10 == 0) {
        digits /= 10;
        --places;
      }
      FractionText& t = text[f];
      t.bytes[0] = '.';
      for (int k = places; k >= 1; --k, digits /= 10) t.bytes[k] = static_cast<char>('0' + digits % 10);
      t.size = static_cast<std::uint8_t>(places + 1);
    }
  }
};

constexpr FractionTexts fractionTexts;

// The whole units of a coordinate below ten thousand, as written: "" for
// none, "7", "42", ..., "9999"; each entry padded to 8 bytes so that it is
// copied as one word.
struct UnitTexts {
  char text[10000][8];
  std::uint8_t size[10000];
  constexpr UnitTexts() : text{}, size{} {
    for (int u = 1; u < 10000; ++u) {
      const int n = u < 10 ? 1 : u < 100 ? 2 : u < 1000 ? 3 : 4;
      for (int k = n - 1, v = u; k >= 0; --k, v /= 10) text[u][k] = static_cast<char>('0' + v % 10);
      size[u] = static_cast<std::uint8_t>(n);
    }
  }
};

constexpr UnitTexts unitTexts;

char* writeUnits(std::uint32_t units, char* out) {
  if (units >= 10000) return writeDigits(units, digitCount(units), out);  // ten million thousandths
  std::memcpy(out, unitTexts.text[units], 8);
  return out + unitTexts.size[units];
}

}  // namespace

char* writeMagnitudeText(float x, char* out) {
  if (std::isnan(x)) x = 0;  // no number: written as zero, never as "nan"
  if (std::isinf(x)) x = std::numeric_limits<float>::max();
  return writeSevenDigits(roundToSevenDigits(x), out);
}

std::string magnitudeText(float x) {
  char text[maxNumberTextSize];
  return textOf(text, writeMagnitudeText(x, text));
}

float roundToThousandths(float v) {
  const float count = thousandthsCount(v);
  return count / 1000.0f;
}

char* writeDxfNumberText(float v, char* out) {
  const auto scaled = static_cast<float>(static_cast<double>(v) * 1000.0 + 0.5);
  if (std::fabs(scaled) < directCountLimit) {
    // The floor of the sum, by truncation corrected for negative sums.
    auto count = static_cast<std::int32_t>(scaled);
    if (static_cast<float>(count) > scaled) --count;
    if (count == 0) return writeZero(out);
    if (count < 0) *out++ = '-';
    const auto whole = static_cast<std::uint32_t>(count < 0 ? -count : count);
    out = writeUnits(whole / 1000, out);
    const FractionText& fraction = fractionTexts.text[whole % 1000];
    std::memcpy(out, fraction.bytes, 4);
    return out + fraction.size;
  }
  const float count = std::floor(scaled);
  if (std::isnan(count)) return writeZero(out);
  const float r = count / 1000.0f;
  if (r < 0) *out++ = '-';
  return writeMagnitudeText(r, out);
}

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
