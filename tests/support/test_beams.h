// Beams the data-file tests record and read back.
#pragma once

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "model/records.h"

namespace travex::testing {

inline void set(float& value, std::string& text, const std::string& typed) {
  text = typed;
  value = std::strtof(typed.c_str(), nullptr);
}

// One span of 5 m, one load condition: Q 800, MS 0, MD -250; scales 1000
// and 50, drawing PONTE1 with the shear diagram, axes 10 apart, shear 500.
inline std::unique_ptr<Records> pontoon() {
  auto r = std::make_unique<Records>();
  Beam& b = r->beam;
  set(b.spanCount, b.spanCountText, "1");
  set(b.conditionCount, b.conditionCountText, "1");
  set(b.spanLength[1], b.spanLengthText[1], "5");
  set(b.q[1][1], b.qText[1][1], "800");
  set(b.ms[1][1], b.msText[1][1], "0");
  set(b.md[1][1], b.mdText[1][1], "-250");
  DrawingOptions& o = r->options;
  set(o.momentScale, o.momentScaleText, "1000");
  set(o.lengthScale, o.lengthScaleText, "50");
  o.drawingName = "PONTE1";
  o.shearWanted = "S";
  set(o.axisDistance, o.axisDistanceText, "10");
  set(o.shearScale, o.shearScaleText, "500");
  return r;
}

inline const std::string pontoonFile =
    " 1 ,1, 1 ,1, 5 ,5, 800 ,800, 0 ,0,-250 ,-250, 1000 ,1000, 50 ,50, 0 ,PONTE1,S, 10 ,10, 500 ,500,EOF";

// 19 spans, 57 load conditions, every value typed differently: whole and
// decimal, negative, small and large.
inline std::unique_ptr<Records> largest() {
  auto r = pontoon();
  Beam& b = r->beam;
  set(b.spanCount, b.spanCountText, "19");
  set(b.conditionCount, b.conditionCountText, "57");
  std::mt19937 rng(1957);
  const auto typed = [&rng]() {
    switch (rng() % 4) {
      case 0: return std::to_string(rng() % 10000000);
      case 1: return "-" + std::to_string(rng() % 10000) + "." + std::to_string(rng() % 100);
      case 2: return "." + std::to_string(rng() % 1000);
      default: return std::to_string(rng() % 1000) + ".5";
    }
  };
  for (int i = 1; i <= maxSpans; ++i) {
    set(b.spanLength[i], b.spanLengthText[i], std::to_string(i) + ".25");
    for (int k = 1; k <= maxConditions; ++k) {
      set(b.q[i][k], b.qText[i][k], typed());
      set(b.ms[i][k], b.msText[i][k], typed());
      set(b.md[i][k], b.mdText[i][k], typed());
    }
  }
  r->options.spare = -7.5f;
  return r;
}

}  // namespace travex::testing
