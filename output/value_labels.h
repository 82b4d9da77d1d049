// The values written on the drawing, placed: the texts of the extremes, the
// end shears and the zero-moment points, the ticks of the zero-moment points
// on the moment axis, and the title block beside the diagrams. In drawing
// units (1 = 1 cm on paper).
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "output/drawing_plan.h"

namespace travex {

// Where the text stands against its point, as the DXF alignment codes
// (group 72: 0 left, 1 centre, 2 right; group 73: 0 baseline, 1 bottom,
// 2 middle, 3 top).
enum class Across { left = 0, centre = 1, right = 2 };
enum class Upright { baseline = 0, bottom = 1, middle = 2, top = 3 };

struct PlacedText {
  float x = 0, y = 0;  // the point the text is aligned on
  float height = 0;
  float angle = 0;  // 0, or 90 for a text turned upright
  Across across = Across::left;
  Upright upright = Upright::baseline;
  std::string text;  // ASCII
};

struct Tick {
  float x1, y1, x2, y2;
};

struct PlacedValues {
  std::vector<PlacedText> texts;
  std::vector<Tick> ticks;
};

// Lettering heights: 2.5 mm on paper for values, 3.5 mm for the title.
inline constexpr float valueHeight = 0.25f;
inline constexpr float titleHeight = 0.35f;
// The gap between a value and the point it names.
inline constexpr float valueGap = 0.5f;

// The values of the beam, placed on the planned drawing (its abscissae as
// its writer writes them). The title block tells the date when given (the
// run's clock's, dd/mm/yyyy).
PlacedValues placeValues(const DrawingPlan& plan, const std::string& date = {});

// How wide a text is taken to be on paper, for turning it upright and for
// the picture's extent: generous, so that a turned text never sticks out.
float textWidth(const PlacedText& text);

// How the sheet writes moments and forces, the same everywhere on it: in
// whole Kgm and Kg as the screens write them or, asked for (--tm), in
// tonne-metres and tonnes to the hundredth, the scales alike.
struct SheetUnits {
  bool tonnes = false;
  const char* momentUnit() const { return tonnes ? "tm" : "Kgm"; }
  const char* forceUnit() const { return tonnes ? "t" : "Kg"; }
  const char* loadUnit() const { return tonnes ? "t/ml" : "Kg/ml"; }
  // A value in its unit: -5437.5 kgm -> "-5438 Kgm" or "-5,44 tm".
  std::string moment(double kgm) const;
  std::string force(double kg) const;
  // A scale as typed (per centimetre) in its unit: 1000 -> "1000 Kgm" or "1 tm".
  std::string momentScale(double kgm) const;
  std::string forceScale(double kg) const;
};

// Lines every title block of the sheet tells (the drawing's beside the
// diagrams and the printed sheet's), composed here once.
// The units: "Kgm, Kg, Kg/ml, mt" (or in tonnes).
std::string unitsList(const SheetUnits& units);
// A condition's entry in the legend: "cc 2", or with the spans a condition
// arranged in this run loads, "cc 2: campate caricate 1, 3".
std::string legendText(int condition, const std::vector<std::string>& loadedSpans);

// The box a text covers on paper (by textWidth), descenders included.
struct TextBox {
  double x0, y0, x1, y1;
};
TextBox textBox(const PlacedText& text);

}  // namespace travex
