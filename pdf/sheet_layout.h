// Where a drawing goes on paper: the smallest ISO sheet from A4 to A0,
// landscape, that holds the drawing and the title block inside a frame;
// a larger sheet is printed on numbered A3 sheets that overlap. All in
// centimetres, the origin at the sheet's lower left corner.
#pragma once

#include <vector>

namespace travex::pdf {

inline constexpr double pointsPerCm = 72 / 2.54;

struct Paper {
  const char* name;
  double width, height;  // landscape, cm
};

inline constexpr Paper isoSheets[] = {
    {"A4", 29.7, 21.0}, {"A3", 42.0, 29.7}, {"A2", 59.4, 42.0}, {"A1", 84.1, 59.4}, {"A0", 118.9, 84.1}};
inline constexpr const Paper& a3 = isoSheets[1];

// From the paper's edge to the frame, and from the frame to the drawing
// and between the drawing and the title block.
inline constexpr double margin = 1;
inline constexpr double clearance = 0.5;

struct SheetLayout {
  const Paper* paper = nullptr;  // none: the sheet is larger than A0 (see tileOnA3)
  double width = 0, height = 0;  // of the sheet
  double drawingX = 0, drawingY = 0;  // the drawing box's lower left corner
  double titleX = 0, titleY = 0;      // the title block's lower left corner, in the frame's corner
};

// The sheet for a drawing box and a title block of these sizes: the drawing
// in the upper left of the frame, the title block in its lower right corner,
// the two clear of each other.
SheetLayout layOutSheet(double drawingWidth, double drawingHeight, double titleWidth, double titleHeight);

// One A3 sheet of a sheet too large for A0: the part of the large sheet it
// shows (its lower left corner there), counted in rows from the top and
// columns from the left, both from 1.
struct Tile {
  double x = 0, y = 0;
  int row = 1, column = 1;
};

// The width and height of the part each A3 sheet shows (inside its margin)
// and by how much neighbouring parts overlap.
inline constexpr double tileWidth = 42.0 - 2 * margin, tileHeight = 29.7 - 2 * margin;
inline constexpr double tileOverlap = 1;

// The A3 sheets of a large sheet, row by row from the top.
std::vector<Tile> tileOnA3(double width, double height);

}  // namespace travex::pdf
