// The seeded random beams of the checksum run, as an engineer would type
// them: the same beams on every system and standard library, for the run
// itself and for the tests that take many beams through a file and back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "model/records.h"

namespace travex::randomBeams {

// std::mt19937 gives the same numbers on every standard library; the
// distributions do not, so the picks are made here.
class Picks {
 public:
  explicit Picks(std::uint32_t seed) : rng_(seed) {}
  std::uint32_t below(std::uint32_t n) { return rng_() % n; }
  bool oneIn(std::uint32_t n) { return below(n) == 0; }
  template <std::size_t N>
  const char* of(const char* const (&texts)[N]) {
    return texts[below(N)];
  }

 private:
  std::mt19937 rng_;
};

inline void set(float& value, std::string& text, const std::string& typed) {
  text = typed;
  value = static_cast<float>(std::strtod(typed.c_str(), nullptr));
}

// A number as an engineer types it: whole or with decimals, signed or not.
inline std::string typedNumber(Picks& p, std::uint32_t magnitude, bool negativeAllowed) {
  std::string text = negativeAllowed && p.oneIn(3) ? "-" : "";
  switch (p.below(4)) {
    case 0: text += std::to_string(p.below(magnitude)); break;
    case 1: text += std::to_string(p.below(magnitude)) + "." + std::to_string(p.below(100)); break;
    case 2: text += "." + std::to_string(1 + p.below(999)); break;
    default: text += std::to_string(p.below(magnitude / 10 + 1)) + ".5"; break;
  }
  return text;
}

// Beam `seed`: mostly small beams of every kind; one in ten with many
// conditions on short spans; one in twenty with a long span, so that
// abscissae pass ten thousand units; one in eight with heavy loads, so that
// ordinates do.
inline Records randomBeam(std::uint32_t seed) {
  Picks p(seed);
  Records r;
  Beam& b = r.beam;
  DrawingOptions& o = r.options;
  const bool many = seed % 10 == 1;
  const bool longSpan = seed % 20 == 7;
  const bool heavy = seed % 8 == 3;
  const int spans = many ? 1 + static_cast<int>(p.below(maxSpans)) : 1 + static_cast<int>(p.below(longSpan ? 2 : 6));
  const int conditions =
      many ? 1 + static_cast<int>(p.below(maxConditions)) : 1 + static_cast<int>(p.below(longSpan ? 1 : 4));
  set(b.spanCount, b.spanCountText, std::to_string(spans));
  set(b.conditionCount, b.conditionCountText, std::to_string(conditions));

  static const char* const scales[] = {"5", "10", "19.5", "20", "25", "49", "50", "75", "100", "200"};
  static const char* const bigScales[] = {"100", "200", "500"};
  set(o.lengthScale, o.lengthScaleText, many || longSpan ? p.of(bigScales) : p.of(scales));
  for (int i = 1; i <= spans; ++i) {
    std::string length;
    if (longSpan && i == 1) {
      length = std::to_string(5000 + p.below(20000));
    } else if (many) {
      length = std::to_string(1 + p.below(3)) + "." + std::to_string(p.below(100));
    } else {
      length = std::to_string(1 + p.below(12)) + (p.oneIn(2) ? ".25" : "");
    }
    set(b.spanLength[i], b.spanLengthText[i], length);
    for (int k = 1; k <= conditions; ++k) {
      const std::uint32_t load = heavy ? 200000 : 5000;
      set(b.q[i][k], b.qText[i][k], typedNumber(p, load, true));
      set(b.ms[i][k], b.msText[i][k], p.oneIn(4) ? "0" : typedNumber(p, load * 4, true));
      set(b.md[i][k], b.mdText[i][k], p.oneIn(4) ? "0" : typedNumber(p, load * 4, true));
    }
  }
  static const char* const momentScales[] = {"50", "100", "500", "1000", "2500"};
  set(o.momentScale, o.momentScaleText, p.of(momentScales));
  set(o.shearScale, o.shearScaleText, p.of(momentScales));
  set(o.axisDistance, o.axisDistanceText, std::to_string(5 + p.below(30)));
  o.shearWanted = p.oneIn(3) ? "N" : "S";
  o.hatched = p.oneIn(2) ? "S" : "N";
  o.drawingName = "T" + std::to_string(seed);
  return r;
}

}  // namespace travex::randomBeams
