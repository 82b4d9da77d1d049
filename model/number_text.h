// The number text shared by the DXF drawing and the beam data file: the
// exact decimal value of a single rounded to 7 significant digits (an 8th
// digit of 5 or more rounds up), trailing zeros dropped, in the fixed form
// below ten million and the exponent form beyond.
#pragma once

#include <cstddef>
#include <string>

namespace travex {

// The digits of |x|, no sign: 5 -> "5", 0.25 -> ".25", 1e7 -> "1E+07",
// 12345678 -> "1.234568E+07", 1e-8 -> "1E-08", 0 -> "0". x must be finite.
std::string magnitudeText(float x);

// A coordinate rounded to thousandths, halves upwards, as a single.
float roundToThousandths(float v);

// The DXF number text of a coordinate: rounded to thousandths; "-" before a
// negative value, no sign before a positive one, " 0" for zero.
std::string dxfNumberText(float v);

// The beam data file's number text: a space for x >= 0 or "-", then the digits.
std::string dataFileNumberText(float x);

// The longest text the two functions below write.
inline constexpr std::size_t maxNumberTextSize = 16;

// magnitudeText into `out` (room for maxNumberTextSize bytes); returns the
// end of the text. From ten thousand up to ten million the digits come
// straight from one exact product.
char* writeMagnitudeText(float x, char* out);

// The same text always from the exact decimal expansion of x: the reference
// the faster paths are checked against, single by single.
char* writeExactMagnitudeText(float x, char* out);

// dxfNumberText into `out` (room for maxNumberTextSize bytes), without any
// allocation; returns the end of the text. v must be finite.
char* writeDxfNumberText(float v, char* out);

}  // namespace travex
