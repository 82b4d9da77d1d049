// Any bytes as a beam data file: reading must end, stay inside the tables
// and leave records that fit the screens; what it read must be recorded so
// that it reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/records.h"
#include "datafile/beam_file.h"
#include "tests/support/memory_file_system.h"

namespace {

using namespace travex;
using code = platform::RuntimeError;

void require(bool holds) {
  if (!holds) std::abort();
}

int countOf(float count, int limit) {
  require(count == 0 || (count >= 1 && count <= static_cast<float>(limit)));
  require(count == std::floor(count));
  return static_cast<int>(count);
}

void requireFits(float, const std::string& text, std::size_t width) { require(text.size() <= width); }

// The records a reading left: counts within the tables, every text within
// what a reading keeps. A value may be any single, an infinity or no number
// included: the screens and batch drawing refuse those.
void requireFitting(const Records& r) {
  const Beam& b = r.beam;
  const int spans = countOf(b.spanCount, maxSpans);
  const int conditions = countOf(b.conditionCount, maxConditions);
  require(b.spanCountText.size() <= countTextWidth && b.conditionCountText.size() <= countTextWidth);
  for (int i = 1; i <= spans; ++i) {
    requireFits(b.spanLength[i], b.spanLengthText[i], keptTextWidth);
    for (int k = 1; k <= conditions; ++k) {
      requireFits(b.q[i][k], b.qText[i][k], keptTextWidth);
      requireFits(b.ms[i][k], b.msText[i][k], keptTextWidth);
      requireFits(b.md[i][k], b.mdText[i][k], keptTextWidth);
    }
  }
  const DrawingOptions& o = r.options;
  requireFits(o.momentScale, o.momentScaleText, keptTextWidth);
  requireFits(o.lengthScale, o.lengthScaleText, keptTextWidth);
  requireFits(o.shearScale, o.shearScaleText, keptTextWidth);
  requireFits(o.axisDistance, o.axisDistanceText, keptTextWidth);
  require(o.drawingName.size() <= recordedNameWidth && o.shearWanted.size() <= keptTextWidth);
  require(o.hatched == "S");
}

// A value recorded and read again is still no number, or still the same
// infinity.
void requireSameKind(float a, float b) {
  require(std::isnan(a) == std::isnan(b));
  require(!std::isinf(a) || a == b);
}

// Counts and every text recorded come back as they were, and every value
// that is no finite number as it was.
void requireSameTexts(const Records& a, const Records& b) {
  require(a.beam.spanCount == b.beam.spanCount && a.beam.conditionCount == b.beam.conditionCount);
  require(a.beam.spanCountText == b.beam.spanCountText);
  require(a.beam.conditionCountText == b.beam.conditionCountText);
  const int spans = static_cast<int>(a.beam.spanCount);
  const int conditions = static_cast<int>(a.beam.conditionCount);
  for (int i = 1; i <= spans; ++i) {
    require(a.beam.spanLengthText[i] == b.beam.spanLengthText[i]);
    requireSameKind(a.beam.spanLength[i], b.beam.spanLength[i]);
    for (int k = 1; k <= conditions; ++k) {
      require(a.beam.qText[i][k] == b.beam.qText[i][k]);
      requireSameKind(a.beam.q[i][k], b.beam.q[i][k]);
      requireSameKind(a.beam.ms[i][k], b.beam.ms[i][k]);
      requireSameKind(a.beam.md[i][k], b.beam.md[i][k]);
      require(a.beam.msText[i][k] == b.beam.msText[i][k]);
      require(a.beam.mdText[i][k] == b.beam.mdText[i][k]);
    }
  }
  const DrawingOptions& o = a.options;
  const DrawingOptions& p = b.options;
  require(o.momentScaleText == p.momentScaleText && o.lengthScaleText == p.lengthScaleText);
  require(o.shearScaleText == p.shearScaleText && o.axisDistanceText == p.axisDistanceText);
  require(o.drawingName == p.drawingName && o.shearWanted == p.shearWanted);
  for (auto value : {&DrawingOptions::momentScale, &DrawingOptions::lengthScale, &DrawingOptions::shearScale,
                     &DrawingOptions::axisDistance, &DrawingOptions::spare})
    requireSameKind(o.*value, p.*value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  travex::testing::MemoryFileSystem files;
  files.files["FUZZ.cad"] = std::string(reinterpret_cast<const char*>(data), size);
  std::vector<platform::RuntimeError> codes;
  const platform::FileErrorReporter record = [&codes](platform::RuntimeError c) { codes.push_back(c); };

  auto first = std::make_unique<Records>();
  readBeamFile("FUZZ", first->beam, first->options, files, record);
  require(codes.empty() || codes == std::vector<platform::RuntimeError>{code::inputPastEnd});
  require(files.openFiles() == 0);
  requireFitting(*first);

  codes.clear();
  writeBeamFile("COPIA", first->beam, first->options, files, record);
  auto second = std::make_unique<Records>();
  readBeamFile("COPIA", second->beam, second->options, files, record);
  require(codes.empty());
  require(files.openFiles() == 0);
  requireSameTexts(*first, *second);
  return 0;
}
