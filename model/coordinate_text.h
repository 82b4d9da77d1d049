// The DXF text of a coordinate, written in place: coordinates below ten
// thousand in absolute value straight from their count of thousandths,
// inline so that a writer's four coordinates overlap; the rest through the
// 7-digit number text.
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

extern const FractionTexts fractions;
extern const UnitTexts units;

// Counts of thousandths below this are written straight from the count: the
// nearest single to count / 1000 rounds back to exactly that decimal at 7
// significant digits, which the tests check over the whole range.
inline constexpr float directCountLimit = 1e7f;
inline constexpr std::int32_t directCount = 10000000;

// v × 1000 + 0.5, formed exactly (a single times 1000 needs 34 bits) and
// stored as a single; its floor is the coordinate in whole thousandths.
inline float scaledSum(float v) { return static_cast<float>(static_cast<double>(v) * 1000.0 + 0.5); }

// Every other sum: zero, ten thousand and more, or no number.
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

// The text of every coordinate; the count of thousandths is formed as in
// write() below.
inline Text textOf(float v) {
  const float scaled = scaledSum(v);
  if constexpr (std::endian::native == std::endian::little) {
    if (std::fabs(scaled) < directCountLimit) {
      // The floor of the sum, by truncation corrected for negative sums.
      auto count = static_cast<std::int32_t>(scaled);
      if (static_cast<float>(count) > scaled) --count;
      if (count > -directCount && count < directCount) return textOfCount(count);
    }
  }
  char bytes[16] = {};
  Text t;
  t.size = static_cast<std::uint32_t>(writeOther(scaled, bytes) - bytes);
  std::memcpy(&t.lo, bytes, 8);
  std::memcpy(&t.hi, bytes + 8, 8);
  return t;
}

// Stores the 16 bytes of a text; returns the end of the text.
inline char* put(const Text& t, char* out) {
  std::memcpy(out, &t.lo, 8);
  std::memcpy(out + 8, &t.hi, 8);
  return out + t.size;
}

// 16 bytes are stored; returns the end of the text.
inline char* write(float v, char* out) { return put(textOf(v), out); }

}  // namespace travex::coordinateText
