#include "output/layers.h"

#include <cmath>

#include "output/diagram_tracer.h"

namespace travex {

namespace {

// The conditions' colours, AutoCAD colour numbers chosen to read on white
// paper and on a black CAD screen alike: every one stands at least 3:1
// against both (WCAG's contrast of relative luminances), so no yellow, cyan
// or light green; none near the envelope's red or the values' blue. The
// first ones are the most distinct (green, violet, ochre, blue, teal,
// magenta, olive: hues 30 degrees and more apart and from the red), the
// rest each as far as it can be from all before it.
constexpr int conditionColours[maxConditions] = {
    92,  190, 42,  160, 132, 210, 64,  233, 230, 155, 35,  212, 183, 103, 220, 32,  181, 104, 13,
    43,  213, 143, 115, 75,  163, 200, 112, 44,  142, 114, 122, 54,  134, 23,  72,  33,  145, 74,
    55,  243, 25,  153, 45,  93,  223, 95,  124, 125, 102, 105, 171, 135, 84,  203, 193, 65,  173};

}  // namespace

std::string layerName(int part) {
  if (part == diagram::group::axes) return "ASSI";
  if (part == diagram::group::envelope) return "INVILUPPO";
  if (part == diagram::group::values) return "VALORI";
  if (part == diagram::group::hatching) return "TRATTEGGIO";
  const char digits[] = {static_cast<char>('0' + part / 10), static_cast<char>('0' + part % 10), 0};
  return std::string("COND_") + digits;
}

int layerColour(int part) {
  if (part == diagram::group::axes) return 7;
  if (part == diagram::group::envelope) return 1;
  if (part == diagram::group::values) return 150;
  if (part == diagram::group::hatching) return 8;  // grey
  return conditionColours[part - 1];
}

std::uint32_t colourRgb(int colour) {
  auto pack = [](double r, double g, double b) {
    auto c = [](double v) { return static_cast<std::uint32_t>(std::floor(v * 255 + 1e-9)); };
    return c(r) << 16 | c(g) << 8 | c(b);
  };
  switch (colour) {
    case 1: return 0xFF0000;
    case 2: return 0xFFFF00;
    case 3: return 0x00FF00;
    case 4: return 0x00FFFF;
    case 5: return 0x0000FF;
    case 6: return 0xFF00FF;
    case 7: return 0x000000;  // white on a dark screen, black on paper
    default: break;
  }
  if (colour == 8) return 0x808080;
  if (colour == 9) return 0xC0C0C0;
  if (colour < 10 || colour > 249) return 0x808080;
  // AutoCAD's own palette: 24 hues 15 degrees apart, in rows of ten, even
  // places full colour at brightness 1, 0.65, 0.5, 0.3 and 0.15, odd places
  // halfway to white; each part as a whole 255th, cut down.
  static constexpr double brightness[] = {1, 0.65, 0.5, 0.3, 0.15};
  const double value = brightness[(colour % 10) / 2];
  const double pale = colour % 2 == 1 ? 0.5 : 0;  // odd places: paler
  const double hue = (colour / 10 - 1) * 15.0;
  const double h = hue / 60;
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  double r = 0, g = 0, b = 0;
  switch (sector) {
    case 0: r = 1, g = f; break;
    case 1: r = 1 - f, g = 1; break;
    case 2: g = 1, b = f; break;
    case 3: g = 1 - f, b = 1; break;
    case 4: r = f, b = 1; break;
    default: r = 1, b = 1 - f; break;
  }
  auto shade = [&](double c) { return value * (c + (1 - c) * pale); };
  return pack(shade(r), shade(g), shade(b));
}

}  // namespace travex
