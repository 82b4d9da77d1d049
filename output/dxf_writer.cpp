/*
 * Plans the beam's drawing once, with coordinates rounded to thousandths, and hands the plan to
 * one of two writers: the plain LINE encoder, or the one for drawings with extras. The values
 * table is written from the same plan.
 */
#include "output/dxf_writer.h"

#include "model/number_text.h"
#include "output/drawing_file.h"
#include "output/dxf_encoder.h"
#include "output/dxf_extras_writer.h"
#include "output/values_table.h"

namespace travex::dxf {

DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
  const DrawingPlan plan = planDrawing(beam, options, &roundToThousandths);
  // A drawing that would leave a part out is not begun.
  if (!drawsEveryPart(plan)) return DrawingResult{};
  DrawingResult result;
  if (options.extras.drawingExtras()) {
    result = writeDrawingWithExtras(plan, run, out);
  } else {
    const DrawingFileRules rules{extension, writeBufferSize};
    DxfEncoder encoder;
    result = writeDrawingFile(plan, run, out, rules, encoder);
  }
  // The table follows only a finished drawing, and its outcome is kept apart in tableWritten,
  // leaving the drawing's own result as it was.
  if (result.complete && plan.drawn.table) result.tableWritten = writeValuesTable(plan, out);
  return result;
}

}  // namespace travex::dxf
