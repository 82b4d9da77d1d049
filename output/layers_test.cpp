// The colours of the layers as an engineer reads them: on white paper and
// on a black CAD screen, and as AutoCAD shows the colour numbers.

#include "output/layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "output/drawing_plan.h"

namespace travex {
namespace {

// WCAG's relative luminance of an sRGB colour and the contrast of two.
double luminance(std::uint32_t rgb) {
  auto linear = [](std::uint32_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}
double contrast(double a, double b) { return (std::fmax(a, b) + 0.05) / (std::fmin(a, b) + 0.05); }

TEST(LayerColours, EveryConditionTheEnvelopeAndTheValuesReadOnWhiteAndOnBlack) {
  std::vector<int> parts{diagram::group::envelope, diagram::group::values, diagram::group::hatching};
  for (int j = 1; j <= maxConditions; ++j) parts.push_back(j);
  for (int part : parts) {
    const double l = luminance(colourRgb(layerColour(part)));
    EXPECT_GE(contrast(l, 1.0), 3.0) << layerName(part) << " on white";
    EXPECT_GE(contrast(l, 0.0), 3.0) << layerName(part) << " on black";
  }
}

TEST(LayerColours, AreAutoCadsOwnColours) {
  // AutoCAD's palette: 12 dark red, 20 red-orange, 92 green, 150 azure,
  // 190 violet, 213 pale magenta, 8 grey.
  const struct {
    int colour;
    std::uint32_t rgb;
  } known[] = {{12, 0xA50000}, {20, 0xFF3F00}, {92, 0x00A500}, {150, 0x007FFF},
               {190, 0x7F00FF}, {213, 0xA552A5}, {8, 0x808080}, {1, 0xFF0000}};
  for (const auto& k : known) EXPECT_EQ(colourRgb(k.colour), k.rgb) << k.colour;
}

TEST(LayerColours, TheFirstConditionsStandFarApartAndFromTheEnvelope) {
  // The hue of each of the first seven, in degrees, differs from every
  // other's and from the envelope's red by at least 29 degrees.
  auto hue = [](std::uint32_t rgb) {
    const double r = (rgb >> 16 & 0xFF) / 255.0, g = (rgb >> 8 & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    const double most = std::fmax(r, std::fmax(g, b)), least = std::fmin(r, std::fmin(g, b)), d = most - least;
    double h = most == r ? std::fmod((g - b) / d, 6) : most == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
  };
  auto apart = [](double a, double b) {
    const double d = std::fabs(a - b);
    return std::fmin(d, 360 - d);
  };
  std::vector<double> hues{hue(colourRgb(layerColour(diagram::group::envelope)))};
  for (int j = 1; j <= 7; ++j) {
    const double h = hue(colourRgb(layerColour(j)));
    for (double other : hues) EXPECT_GE(apart(h, other), 29) << "condition " << j;
    hues.push_back(h);
  }
}

}  // namespace
}  // namespace travex
