#include "model/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace travex {
namespace {

struct TextCase {
  float value;
  const char* text;
};

// The beam data file: a space or "-", then the digits.
TEST(DataFileNumberText, WritesTheFixedAndExponentForms) {
  const TextCase cases[] = {
      {5.f, " 5"},
      {-2.5f, "-2.5"},
      {0.25f, " .25"},
      {1000.f, " 1000"},
      {1000000.f, " 1000000"},
      {10000000.f, " 1E+07"},
      {12345678.f, " 1.234568E+07"},
      {0.000001f, " .000001"},
      {0.00000001f, " 1E-08"},
      {0.f, " 0"},
      {-0.f, " 0"},
      {9999999.f, " 9999999"},
      {0.1f, " .1"},
      {-123.456f, "-123.456"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},  // 8 places: exponent form
      {3e38f, " 3E+38"},
      {1e-45f, " 1.401298E-45"},  // the smallest single, exactly 1.40129846...E-45
  };
  for (const auto& c : cases) EXPECT_EQ(dataFileNumberText(c.value), c.text) << c.value;
}

// Exact ties at the 8th digit round up, not to even: library formatting
// with a precision would give 1048576, 131072.2, 16384.12, 2048.062.
TEST(DataFileNumberText, RoundsExactTiesUp) {
  const TextCase cases[] = {
      {1048576.5f, " 1048577"},     {131072.25f, " 131072.3"},
      {16384.125f, " 16384.13"},    {2048.0625f, " 2048.063"},
      {-1048576.5f, "-1048577"},    {8388607.5f, " 8388608"},
      {1048576.375f, " 1048576"},   {1048576.75f, " 1048577"},
  };
  for (const auto& c : cases) EXPECT_EQ(dataFileNumberText(c.value), c.text) << c.value;
  // 0.01f is 0.009999999776...: a carry out of the first digit.
  EXPECT_EQ(dataFileNumberText(0.01f), " .01");
  EXPECT_EQ(dataFileNumberText(1e-5f), " .00001");  // 9.99999974...E-06
}

// Rounding works on the exact value of the single, not on its shortest
// text: 0.3f is 0.300000011920928955078125.
TEST(DataFileNumberText, UsesTheExactValueOfTheSingle) {
  EXPECT_EQ(dataFileNumberText(0.3f), " .3");
  // 1.1920928955078125E-07 exactly.
  EXPECT_EQ(dataFileNumberText(std::ldexp(1.f, -23)), " 1.192093E-07");
  // 16777215 = 1.6777215E+07: the dropped 5 is exact, so the 7 digits round up.
  EXPECT_EQ(dataFileNumberText(16777215.f), " 1.677722E+07");
  // 16777216 has an 8th digit 6.
  EXPECT_EQ(dataFileNumberText(16777216.f), " 1.677722E+07");
}

// From ten thousand up to ten million the digits come from one product; a
// sample of that range and its edges against the exact expansion (the tool
// travex_number_text_check compares every single of it).
TEST(MagnitudeText, FromTenThousandAgreesWithTheExactExpansion) {
  auto exact = [](float v) {
    char text[maxNumberTextSize];
    return std::string(text, writeExactMagnitudeText(v, text));
  };
  auto check = [&](float v) { ASSERT_EQ(magnitudeText(v), exact(v)) << std::bit_cast<std::uint32_t>(v); };
  const auto first = std::bit_cast<std::uint32_t>(1e4f), last = std::bit_cast<std::uint32_t>(1e7f);
  for (std::uint32_t bits = first; bits < last; bits += 4099) check(std::bit_cast<float>(bits));
  for (float edge : {1e4f, 1e5f, 1e6f, 1e7f}) {
    float below = edge, above = edge;
    for (int k = 0; k < 64; ++k) {
      check(below = std::nextafter(below, 0.f));
      check(above = std::nextafter(above, 2e7f));
    }
  }
  const TextCase cases[] = {
      {99999.99f, "99999.99"},     {999999.94f, "999999.9"},  // the singles next below
      {9999999.f, "9999999"},      {9999999.5f, "1E+07"},     // 9999999.5f is ten million
      {16384.125f, "16384.13"},    {131072.25f, "131072.3"},  // exact ties up
      {-12345.678f, "12345.68"},   {20000.f, "20000"},
      {12345.6f, "12345.6"},       {3000000.5f, "3000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(magnitudeText(c.value), c.text) << c.value;
}

TEST(MagnitudeText, NeverWritesNonFiniteText) {
  EXPECT_EQ(magnitudeText(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(magnitudeText(std::numeric_limits<float>::infinity()), "3.402823E+38");
  EXPECT_EQ(magnitudeText(-std::numeric_limits<float>::infinity()), "3.402823E+38");
}

TEST(DxfNumberText, WritesTheCoordinateTable) {
  const TextCase cases[] = {
      {0.f, " 0"},
      {50.f, "50"},
      {0.1f, ".1"},
      {-0.25f, "-.25"},
      {1.5f, "1.5"},
      {51.88625f, "51.886"},
      {-12.3456f, "-12.346"},
      {4.9999976f, "5"},
      {0.0004f, " 0"},
      {-0.0004f, " 0"},
      {-0.0006f, "-.001"},
      {12345.678f, "12345.68"},
      {10000000.f, "1E+07"},
      {9999999.f, "9999999"},
      {0.0625f, ".063"},
      {-0.0625f, "-.062"},  // halves go upwards
      {1000.f, "1000"},
      {-1234.5f, "-1234.5"},
      {1048576.5f, "1048577"},  // an exact tie at the 8th digit
      {131072.25f, "131072.3"},
      {std::numeric_limits<float>::infinity(), "3.402823E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(dxfNumberText(c.value), c.text) << c.value;
}

// From ten thousand units up the text is that of the rounded single at 7
// digits, written in registers: the sign before 5 to 7 units, the decimals
// past the 8th byte, and the halves of the sum before the single's rounding
// (the travex_number_text_check tool compares every sum of the range).
TEST(DxfNumberText, WritesCoordinatesFromTenThousandUnitsAsTheRoundedSingle) {
  const TextCase cases[] = {
      {10000.f, "10000"},
      {-10000.f, "-10000"},
      {9999.999f, "10000"},  // the sum passes ten million
      {-9999.999f, "-9999.999"},
      {-12345.678f, "-12345.68"},  // 9 bytes
      {-123456.78f, "-123456.8"},
      {-1048576.5f, "-1048577"},  // a sign and 7 units: 8 bytes, no decimals
      {-9999999.f, "-9999999"},
      {-99999.99f, "-99999.99"},
      {100000.f, "100000"},
      {-999999.94f, "-999999.9"},
      {16384.125f, "16384.13"},  // the sum's half goes up, then 16384.126 is a single above
      {-16384.125f, "-16384.12"},  // ... and here below
      {-10000000.f, "-1E+07"},
  };
  for (const auto& c : cases) EXPECT_EQ(dxfNumberText(c.value), c.text) << c.value;
}

TEST(RoundToThousandths, RoundsHalvesUpwardsAsASingle) {
  EXPECT_EQ(roundToThousandths(51.88625f), 51.886f);
  EXPECT_EQ(roundToThousandths(-0.0006f), -0.001f);
  EXPECT_EQ(roundToThousandths(0.0625f), 0.063f);
  EXPECT_EQ(roundToThousandths(-0.0625f), -0.062f);
  EXPECT_EQ(roundToThousandths(-0.0004f), 0.f);
  EXPECT_EQ(roundToThousandths(30.f), 30.f);
  // Beyond 8388.608 the sum v × 1000 + 0.5 is held with whole spacing.
  EXPECT_EQ(roundToThousandths(-9999.978515625f), -9999.978f);
}

// The writer formats counts of thousandths below ten million straight from
// the count; it must agree with the exact 7-digit text of the rounded single.
TEST(DxfNumberText, DirectDigitsAgreeWithTheExactText) {
  auto exactText = [](float v) {
    const float r = roundToThousandths(v);
    if (r == 0) return std::string(" 0");
    return std::string(r < 0 ? "-" : "") + magnitudeText(r);
  };
  auto check = [&](long count) {
    const float v = static_cast<float>(count) / 1000.0f;
    ASSERT_EQ(dxfNumberText(v), exactText(v)) << count;
  };
  for (long count = -3000; count <= 3000; ++count) check(count);
  for (long count = -9999999; count <= 9999999; count += 997) check(count);
  for (long power = 10; power <= 10000000; power *= 10)
    for (long near = -40; near <= 40; ++near) {
      check(power + near);
      check(-power - near);
    }
  for (long count = 9999000; count <= 10001000; ++count) check(count);
}

TEST(DxfNumberText, WrittenInPlaceLikeTheText) {
  char text[maxNumberTextSize];
  for (float v : {0.f, -0.0006f, 51.88625f, 12345.678f, 1e7f, -3.3e38f}) {
    char* end = writeDxfNumberText(v, text);
    EXPECT_EQ(std::string(text, end), dxfNumberText(v));
  }
}

}  // namespace
}  // namespace travex
