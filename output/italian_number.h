// Numbers on the drawing as an Italian engineer writes them: decimal comma,
// no thousands separator, no sign on zero. Formed without the C++ locale, so
// that every system writes the same bytes.
#pragma once

#include <string>

namespace travex {

// v rounded to `decimals` places (0 for whole units): 1250 -> "1250",
// -3.456 with 2 -> "-3,46", -0.004 with 2 -> "0,00".
std::string italianNumber(double v, int decimals);

// A scale as typed: whole, or with the decimals it needs (at most 3):
// 100 -> "100", 2.5 -> "2,5".
std::string italianScale(double v);

}  // namespace travex
