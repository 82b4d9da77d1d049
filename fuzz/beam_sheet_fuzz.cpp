// Any bytes as a beam's sheet: reading must end, stay inside the tables and
// leave the records untouched when it refuses; a sheet it reads, written
// again and read back, gives the same beam, value for value and text for
// text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/records.h"
#include "spreadsheet/beam_sheet.h"

namespace {

using namespace travex;

void require(bool holds) {
  if (!holds) std::abort();
}

// Zero is refused here: a beam that comes to this check has at least one span and one condition.
// NaN fails the comparisons, so the cast sees only whole numbers within the limit.
int countOf(float count, int limit) {
  require(count >= 1 && count <= static_cast<float>(limit) && count == std::floor(count));
  return static_cast<int>(count);
}

void requireSame(float a, const std::string& aText, float b, const std::string& bText) {
  require(aText == bText);
  // NaN is unequal even to itself, so a pair of them is accepted explicitly; otherwise a value
  // kept faithfully as NaN would count as changed.
  require(a == b || (std::isnan(a) && std::isnan(b)));
}

void requireSameBeam(const Records& a, const Records& b) {
  require(a.beam.spanCount == b.beam.spanCount && a.beam.conditionCount == b.beam.conditionCount);
  require(a.beam.spanCountText == b.beam.spanCountText && a.beam.conditionCountText == b.beam.conditionCountText);
  // Both counts are already known to be equal, so checking those of the first record keeps the
  // loops inside the tables of both.
  const int spans = countOf(a.beam.spanCount, maxSpans);
  const int conditions = countOf(a.beam.conditionCount, maxConditions);
  for (int i = 1; i <= spans; ++i) {
    requireSame(a.beam.spanLength[i], a.beam.spanLengthText[i], b.beam.spanLength[i], b.beam.spanLengthText[i]);
    // Lengths are held to more than sameness: requireSame would let a NaN or an infinity through,
    // and neither may stand as a span's length.
    require(a.beam.spanLength[i] > 0 && std::isfinite(a.beam.spanLength[i]));
    for (int k = 1; k <= conditions; ++k) {
      requireSame(a.beam.q[i][k], a.beam.qText[i][k], b.beam.q[i][k], b.beam.qText[i][k]);
      requireSame(a.beam.ms[i][k], a.beam.msText[i][k], b.beam.ms[i][k], b.beam.msText[i][k]);
      requireSame(a.beam.md[i][k], a.beam.mdText[i][k], b.beam.md[i][k], b.beam.mdText[i][k]);
    }
  }
  const DrawingOptions& o = a.options;
  const DrawingOptions& p = b.options;
  requireSame(o.momentScale, o.momentScaleText, p.momentScale, p.momentScaleText);
  requireSame(o.lengthScale, o.lengthScaleText, p.lengthScale, p.lengthScaleText);
  requireSame(o.shearScale, o.shearScaleText, p.shearScale, p.shearScaleText);
  requireSame(o.axisDistance, o.axisDistanceText, p.axisDistance, p.axisDistanceText);
  // The spare value has no text beside it and is compared plainly, so a NaN here would fail.
  require(o.spare == p.spare);
  require(o.drawingName == p.drawingName && o.shearWanted == p.shearWanted && o.hatched == p.hatched);
  require(o.shearWanted == "S" || o.shearWanted == "N");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A view on the fuzzer's own bytes, good only during this call.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto first = std::make_unique<Records>();
  const spreadsheet::SheetReading reading = spreadsheet::readBeamSheet(bytes, first->beam, first->options, first->solver);
  if (!reading.refusal.empty()) {
    // A refusal must leave the records as they were made: count 0, texts empty, the solver's left
    // end still "A". The first entry of a table stands for the rest, so a reader that stored
    // values before refusing is caught there.
    require(first->beam.spanCount == 0 && first->beam.spanLengthText[1].empty() && first->options.drawingName.empty());
    require(first->options.momentScaleText.empty() && first->beam.qText[1][1].empty());
    require(first->solver.leftEnd == "A" && first->solver.permanentText[1].empty());
    return 0;
  }
  // This kind of sheet fills the solver's figures, which beamSheetBytes is not given, so it is
  // checked on its own and not written back. Its condition count is 0, which requireSameBeam would
  // refuse.
  if (reading.table == spreadsheet::SheetTable::spans) {
    // The spans for the arrangement of the loads: every one with a length,
    // a stiffness above 0 and loads that are numbers.
    const int spans = countOf(first->beam.spanCount, maxSpans);
    for (int i = 1; i <= spans; ++i) {
      require(first->beam.spanLength[i] > 0 && std::isfinite(first->beam.spanLength[i]));
      require(first->solver.stiffness[i] > 0 && std::isfinite(first->solver.permanent[i]) &&
              std::isfinite(first->solver.variable[i]));
    }
    require(first->beam.conditionCount == 0);
    return 0;
  }
  const std::string written = spreadsheet::beamSheetBytes(first->beam, first->options);
  auto second = std::make_unique<Records>();
  const spreadsheet::SheetReading again = spreadsheet::readBeamSheet(written, second->beam, second->options, second->solver);
  // What the program writes must be accepted by its own reader, whatever odd form the first sheet
  // had.
  require(again.refusal.empty());
  requireSameBeam(*first, *second);
  // Writing the second record must give the same bytes, so the written form is stable after one
  // pass. The input itself is not compared, since it may lay out the same beam differently.
  require(spreadsheet::beamSheetBytes(second->beam, second->options) == written);
  return 0;
}
