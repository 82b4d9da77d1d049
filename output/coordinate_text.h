// The DXF text of a coordinate, written in place: coordinates below ten
// thousand in absolute value straight from their count of thousandths,
// inline so that a writer's four coordinates overlap; the rest through the
// 7-digit number text.
#pragma once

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

// v × 1000 + 0.5, formed exactly (a single times 1000 needs 34 bits) and
// stored as a single; its floor is the coordinate in whole thousandths.
inline float scaledSum(float v) { return static_cast<float>(static_cast<double>(v) * 1000.0 + 0.5); }

// Every other sum: zero, ten thousand and more, or no number.
char* writeOther(float scaled, char* out);

// At most 16 bytes are written; returns the end of the text.
inline char* write(float v, char* out) {
  const float scaled = scaledSum(v);
  if (!(std::fabs(scaled) < directCountLimit)) return writeOther(scaled, out);
  // The floor of the sum, by truncation corrected for negative sums.
  auto count = static_cast<std::int32_t>(scaled);
  if (static_cast<float>(count) > scaled) --count;
  if (count == 0) return writeOther(0, out);
  if (count < 0) *out++ = '-';
  const auto whole = static_cast<std::uint32_t>(count < 0 ? -count : count);
  const std::uint32_t unit = whole / 1000, fraction = whole % 1000;
  if (unit >= 10000) return writeOther(scaled, out - (count < 0));  // exactly ten million thousandths
  std::memcpy(out, units.bytes[unit], 8);
  out += units.size[unit];
  std::memcpy(out, fractions.bytes[fraction], 4);
  return out + fractions.size[fraction];
}

}  // namespace travex::coordinateText
