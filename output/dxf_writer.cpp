#include "output/dxf_writer.h"

#include "model/number_text.h"
#include "output/drawing_file.h"
#include "output/dxf_encoder.h"
#include "output/dxf_extras_writer.h"

namespace travex::dxf {

DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
  const DrawingPlan plan = planDrawing(beam, options, &roundToThousandths);
  // A drawing that would leave a part out is not begun.
  if (!drawsEveryPart(plan)) return DrawingResult{};
  if (options.extras.any()) return writeDrawingWithExtras(plan, run, out);
  const DrawingFileRules rules{extension, writeBufferSize};
  DxfEncoder encoder;
  return writeDrawingFile(plan, run, out, rules, encoder);
}

}  // namespace travex::dxf
