// The DXF text of a coordinate, written in place and inline, so that a
// writer's four coordinates overlap: coordinates below ten thousand in
// absolute value straight from their count of thousandths, those from ten
// thousand below ten million from the 7 digits of the rounded single; the
// rest (the exponent form, no number) through the 7-digit number text.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace travex::coordinateText {

// The thousandths as written: "" for none, ".5", ".25", ".125", ...
struct FractionTexts {
  char bytes[1000][4];
  std::uint8_t size[1000];
  constexpr FractionTexts() : bytes{}, size{} {
    for (int f = 1; f < 1000; ++f) {
      int places = 3, digits = f;
      while (digits % 10 == 0) {
        digits /= 10;
        --places;
      }
      bytes[f][0] = '.';
      for (int k = places; k >= 1; --k, digits /= 10) bytes[f][k] = static_cast<char>('0' + digits % 10);
      size[f] = static_cast<std::uint8_t>(places + 1);
    }
  }
};

// The whole units below ten thousand as written: "" for none, "7", "42",
// ..., "9999"; each entry padded to 8 bytes, copied as one word.
struct UnitTexts {
  char bytes[10000][8];
  std::uint8_t size[10000];
  constexpr UnitTexts() : bytes{}, size{} {
    for (int u = 1; u < 10000; ++u) {
      const int n = u < 10 ? 1 : u < 100 ? 2 : u < 1000 ? 3 : 4;
      for (int k = n - 1, v = u; k >= 0; --k, v /= 10) bytes[u][k] = static_cast<char>('0' + v % 10);
      size[u] = static_cast<std::uint8_t>(n);
    }
  }
};

// Three digits with their zeros: "000", "001", ..., "999"; each entry
// padded to 4 bytes, copied as one word.
struct ThreeDigitTexts {
  char bytes[1000][4];
  constexpr ThreeDigitTexts() : bytes{} {
    for (int d = 0; d < 1000; ++d)
      for (int k = 2, v = d; k >= 0; --k, v /= 10) bytes[d][k] = static_cast<char>('0' + v % 10);
  }
};

extern const FractionTexts fractions;
extern const UnitTexts units;
extern const ThreeDigitTexts threeDigits;

// Counts of thousandths below this are written straight from the count: the
// nearest single to count / 1000 rounds back to exactly that decimal at 7
// significant digits, which the tests check over the whole range.
inline constexpr float directCountLimit = 1e7f;
inline constexpr std::int32_t directCount = 10000000;

// Counts from ten million below this are written from their single r =
// count / 1000, from ten thousand below ten million in absolute value.
inline constexpr float sevenDigitCountLimit = 1e10f;

// v × 1000 + 0.5, formed exactly (a single times 1000 needs 34 bits) and
// stored as a single; its floor is the coordinate in whole thousandths.
inline float scaledSum(float v) { return static_cast<float>(static_cast<double>(v) * 1000.0 + 0.5); }

// Every sum the inline paths below leave: from ten thousand million up in
// absolute value, no number (and every sum where words are not little-endian).
char* writeOther(float scaled, char* out);

// The text of a coordinate as two words: its bytes in order, the first in
// the low byte of lo; bytes past `size` are zero.
struct Text {
  std::uint64_t lo = 0, hi = 0;
  std::uint32_t size = 0;
};

// The text from the count of thousandths, in registers: the sign, the
// units and the thousandths side by side, shifted into place.
inline Text textOfCount(std::int32_t count) {
  if (count == 0) return {' ' | '0' << 8, 0, 2};
  const std::uint32_t negative = count < 0;
  const auto whole = static_cast<std::uint32_t>(negative ? -count : count);
  const std::uint32_t unit = whole / 1000, fraction = whole % 1000;
  std::uint64_t unitBytes;
  std::uint32_t fractionBytes;
  std::memcpy(&unitBytes, units.bytes[unit], 8);
  std::memcpy(&fractionBytes, fractions.bytes[fraction], 4);
  const std::uint32_t before = negative + units.size[unit];  // bytes before the thousandths
  const unsigned shift = 8 * before;                         // at most 40
  Text t;
  t.lo = (unitBytes << (8 * negative)) | (negative * std::uint64_t{'-'}) |
         (std::uint64_t{fractionBytes} << shift);
  // Only a sign, four units and three decimals pass the 8th byte.
  t.hi = before == 5 ? fractionBytes >> 24 : 0;
  t.size = before + fractions.size[fraction];
  return t;
}

// The exact text of a single r from ten thousand below ten million in
// absolute value, rounded to 7 significant digits, in registers. |r| has
// n = 5, 6 or 7 whole digits and so 7 - n decimals: its 7 digits are
// floor(|r| 10^(7-n) + 0.5), formed exactly in double (24 bits of the
// single times at most 100, plus a half, need fewer than 32). No decade's
// digits round up to 10^7: the largest singles below 10^5, 10^6 and 10^7
// (99999.9921875, 999999.9375, 9999999) give 9999999, so the whole units
// have at most 7 digits, their thousands stay in the unit table and no
// power of ten is passed. The tool travex_number_text_check compares every
// single of the range with the exact text.
inline Text textFromTenThousand(float r) {
  const double magnitude = std::fabs(static_cast<double>(r));
  // The whole units and the decimals as thousandths, by constant divisors.
  std::uint32_t whole, thousandths;
  if (magnitude < 1e5) {
    const auto digits = static_cast<std::uint32_t>(magnitude * 100 + 0.5);
    whole = digits / 100;
    thousandths = digits % 100 * 10;
  } else if (magnitude < 1e6) {
    const auto digits = static_cast<std::uint32_t>(magnitude * 10 + 0.5);
    whole = digits / 10;
    thousandths = digits % 10 * 100;
  } else {
    whole = static_cast<std::uint32_t>(magnitude + 0.5);
    thousandths = 0;
  }
  // The whole units: the thousands from the unit table (10 to 9999: 2 to 4
  // digits), then the last three with their zeros.
  const std::uint32_t thousands = whole / 1000, last = whole % 1000;
  std::uint64_t unitBytes;
  std::uint32_t lastBytes;
  std::memcpy(&unitBytes, units.bytes[thousands], 8);
  std::memcpy(&lastBytes, threeDigits.bytes[last], 4);
  unitBytes |= std::uint64_t{lastBytes} << (8 * units.size[thousands]);
  const std::uint32_t size = units.size[thousands] + 3u;
  // The sign, the units and the decimals side by side, as for a count, but
  // 5 to 8 bytes before the decimals, which pass the 8th byte from 6 on (8
  // only for a sign and 7 units, without decimals). One shifting for both,
  // valid from 0 to 8 bytes, would cost every count some 3 instructions.
  std::uint32_t fractionBytes;
  std::memcpy(&fractionBytes, fractions.bytes[thousandths], 4);
  const std::uint32_t negative = r < 0, before = negative + size;
  const unsigned shift = 8 * before;  // 40 to 64
  Text t;
  t.lo = (unitBytes << (8 * negative)) | (negative * std::uint64_t{'-'}) |
         (std::uint64_t{fractionBytes} << 8 << (shift - 8));
  t.hi = std::uint64_t{fractionBytes} >> (64 - shift);
  t.size = before + fractions.size[thousandths];
  return t;
}

// The text of a sum v × 1000 + 0.5 (scaledSum). Below ten million in
// absolute value from its floor, the count of thousandths; from ten million
// up every single is whole, its own floor, and the text is that of the
// rounded single count / 1000 (which is what it means at 7 digits).
inline Text textOfSum(float scaled) {
  if constexpr (std::endian::native == std::endian::little) {
    const float magnitude = std::fabs(scaled);
    if (magnitude < directCountLimit) {
      // The floor of the sum, by truncation corrected for negative sums.
      auto count = static_cast<std::int32_t>(scaled);
      if (static_cast<float>(count) > scaled) --count;
      if (count > -directCount && count < directCount) return textOfCount(count);
    } else if (magnitude < sevenDigitCountLimit) [[unlikely]] {  // laid out off the counts' path
      return textFromTenThousand(scaled / 1000.0f);
    }
  }
  char bytes[16] = {};
  Text t;
  t.size = static_cast<std::uint32_t>(writeOther(scaled, bytes) - bytes);
  std::memcpy(&t.lo, bytes, 8);
  std::memcpy(&t.hi, bytes + 8, 8);
  return t;
}

// The text of every coordinate.
inline Text textOf(float v) { return textOfSum(scaledSum(v)); }

// Stores the 16 bytes of a text; returns the end of the text.
inline char* put(const Text& t, char* out) {
  std::memcpy(out, &t.lo, 8);
  std::memcpy(out + 8, &t.hi, 8);
  return out + t.size;
}

// 16 bytes are stored; returns the end of the text.
inline char* write(float v, char* out) { return put(textOf(v), out); }

}  // namespace travex::coordinateText
