#include "output/layers.h"

#include <cmath>

#include "output/diagram_tracer.h"

namespace travex {

namespace {

// The colour numbers 10..249 run through 24 hues, 15 degrees apart, in rows
// of ten: even places full colour at brightness 1, 0.8, 0.6, 0.5, 0.3.
// Conditions take the hues but red (the envelope's) and blue (the values'),
// spread so that neighbouring conditions differ by about 105 degrees, first
// bright, then at 0.8, then at 0.6; the first three (yellow-green, cyan,
// violet) stand far from the envelope's red and the values' blue.
constexpr int usableHues = 22;

int conditionColour(int condition) {
  const int k = condition - 1;
  int hue = (k * 7 + 4) % usableHues + 1;  // 1..22 of the 24, skipping 0 (red)
  if (hue >= 16) ++hue;                // and 16 (blue)
  const int row = k / usableHues;      // 0, 1, 2
  return 10 + 10 * hue + 2 * row;
}

}  // namespace

std::string layerName(int part) {
  if (part == diagram::group::axes) return "ASSI";
  if (part == diagram::group::envelope) return "INVILUPPO";
  if (part == diagram::group::values) return "VALORI";
  const char digits[] = {static_cast<char>('0' + part / 10), static_cast<char>('0' + part % 10), 0};
  return std::string("COND_") + digits;
}

int layerColour(int part) {
  if (part == diagram::group::axes) return 7;
  if (part == diagram::group::envelope) return 1;
  if (part == diagram::group::values) return 5;
  return conditionColour(part);
}

std::uint32_t colourRgb(int colour) {
  auto pack = [](double r, double g, double b) {
    auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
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
  if (colour < 10 || colour > 249) return 0x808080;
  static constexpr double brightness[] = {1, 0.8, 0.6, 0.5, 0.3};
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
