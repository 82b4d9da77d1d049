#include "pdf/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace travex::pdf {

namespace {

struct Arrangement {
  bool fits;
  double drawingX, drawingY;
};

// The drawing at the frame's upper left on a sheet of this size, when it
// and the title block fit without touching.
Arrangement arrange(double width, double height, double dw, double dh, double tw, double th) {
  const double innerW = width - 2 * margin, innerH = height - 2 * margin;
  const bool drawingFits = dw + 2 * clearance <= innerW && dh + 2 * clearance <= innerH;
  const bool titleFits = tw <= innerW && th <= innerH;
  const bool beside = dw + 2 * clearance <= innerW - tw;  // the drawing ends left of the title block
  const bool above = dh + 2 * clearance <= innerH - th;   // or above it
  return {drawingFits && titleFits && (beside || above), margin + clearance, height - margin - clearance - dh};
}

SheetLayout on(double width, double height, const Paper* paper, const Arrangement& a, double tw) {
  SheetLayout layout;
  layout.paper = paper;
  layout.width = width;
  layout.height = height;
  layout.drawingX = a.drawingX;
  layout.drawingY = a.drawingY;
  layout.titleX = width - margin - tw;
  layout.titleY = margin;
  return layout;
}

}  // namespace

SheetLayout layOutSheet(double dw, double dh, double tw, double th) {
  for (const Paper& paper : isoSheets) {
    const Arrangement a = arrange(paper.width, paper.height, dw, dh, tw, th);
    if (a.fits) return on(paper.width, paper.height, &paper, a, tw);
  }
  // Larger than A0: as small a sheet as holds them, the title block under
  // the drawing or beside it, whichever sheet is smaller.
  const double frame = 2 * margin;
  const double belowW = std::max(dw + 2 * clearance, tw) + frame, belowH = dh + 2 * clearance + th + frame;
  const double besideW = dw + 2 * clearance + tw + frame, besideH = std::max(dh + 2 * clearance, th) + frame;
  const bool below = belowW * belowH <= besideW * besideH;
  const double width = below ? belowW : besideW, height = below ? belowH : besideH;
  return on(width, height, nullptr, arrange(width, height, dw, dh, tw, th), tw);
}

std::vector<Tile> tileOnA3(double width, double height) {
  const double stepX = tileWidth - tileOverlap, stepY = tileHeight - tileOverlap;
  const int columns = width <= tileWidth ? 1 : 1 + static_cast<int>(std::ceil((width - tileWidth) / stepX - 1e-9));
  const int rows = height <= tileHeight ? 1 : 1 + static_cast<int>(std::ceil((height - tileHeight) / stepY - 1e-9));
  std::vector<Tile> tiles;
  tiles.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      Tile t;
      t.row = row;
      t.column = column;
      t.x = (column - 1) * stepX;
      t.y = height - tileHeight - (row - 1) * stepY;  // the top row shows the sheet's top
      tiles.push_back(t);
    }
  }
  return tiles;
}

}  // namespace travex::pdf
