// The printed sheet beside the drawing: NAME.pdf, every line and text of
// the drawing in true scale (1 drawing unit = 1 cm on paper) on the
// smallest ISO sheet from A4 to A0 that holds it, with a frame, a title
// block (name, date, scales, units, counts, a legend of the conditions and
// a scale bar) in the lower right corner; a larger drawing on numbered A3
// sheets that overlap. Vector lines and the standard Helvetica, no font
// embedded.
#pragma once

#include "output/drawing_plan.h"
#include "output/drawing_writer.h"

namespace travex::sheet {

inline constexpr const char* extension = ".pdf";

// A sheet of more A3 sheets than this is not written (DrawingResult
// sheetTooLarge): no engineer prints it, and it would only fill the disk.
inline constexpr int mostA3Sheets = 400;

// Writes drawingName + ".pdf" from the drawing's plan (its writer's rounding
// of stored coordinates, the extras drawn).
DrawingResult writeSheet(const DrawingPlan& plan, DrawingOutput& out);

}  // namespace travex::sheet
