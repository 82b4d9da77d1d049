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
namespace code = platform::runtimeError;

void require(bool holds) {
  // An abort is what the fuzzer reports as a failing input, and unlike assert it remains in a
  // build with NDEBUG.
  if (!holds) std::abort();
}

// Gives the count as an int once it is 0 or a whole number from 1 to the limit. The range is
// tested before the cast, and a NaN fails every comparison in it; 0.5 fails the range and 2.5 the
// floor.
int countOf(float count, int limit) {
  require(count == 0 || (count >= 1 && count <= static_cast<float>(limit)));
  require(count == std::floor(count));
  return static_cast<int>(count);
}

void requireFits(float value, const std::string& text, std::size_t width) {
  require(std::isfinite(value));
  require(text.size() <= width);
}

// The records a reading left: counts within the tables, every value
// finite, every text within the widest field of its kind.
void requireFitting(const Records& r) {
  const Beam& b = r.beam;
  // The counts come first because they bound the loops below: a count past its table would make
  // the checks themselves read outside it.
  const int spans = countOf(b.spanCount, maxSpans);
  const int conditions = countOf(b.conditionCount, maxConditions);
  require(b.spanCountText.size() <= countTextWidth && b.conditionCountText.size() <= countTextWidth);
  for (int i = 1; i <= spans; ++i) {
    requireFits(b.spanLength[i], b.spanLengthText[i], widestSpanLengthWidth);
    for (int k = 1; k <= conditions; ++k) {
      requireFits(b.q[i][k], b.qText[i][k], widestLoadWidth);
      requireFits(b.ms[i][k], b.msText[i][k], widestLoadWidth);
      requireFits(b.md[i][k], b.mdText[i][k], widestLoadWidth);
    }
  }
  const DrawingOptions& o = r.options;
  requireFits(o.momentScale, o.momentScaleText, scaleTextWidth);
  requireFits(o.lengthScale, o.lengthScaleText, scaleTextWidth);
  requireFits(o.shearScale, o.shearScaleText, scaleTextWidth);
  requireFits(o.axisDistance, o.axisDistanceText, scaleTextWidth);
  require(std::isfinite(o.spare));
  // The answer about the shear may be empty, as a file that ends early can leave it.
  require(o.drawingName.size() <= recordedNameWidth && o.shearWanted.size() <= 1);
  // Whatever the bytes were, the hatching must come out as "S".
  require(o.hatched == "S");
}

// Counts and every text recorded come back as they were.
void requireSameTexts(const Records& a, const Records& b) {
  // Equal counts are required before the loops, which use the first record's counts to index both.
  // The casts rely on requireFitting having passed the first record.
  require(a.beam.spanCount == b.beam.spanCount && a.beam.conditionCount == b.beam.conditionCount);
  require(a.beam.spanCountText == b.beam.spanCountText);
  require(a.beam.conditionCountText == b.beam.conditionCountText);
  const int spans = static_cast<int>(a.beam.spanCount);
  const int conditions = static_cast<int>(a.beam.conditionCount);
  for (int i = 1; i <= spans; ++i) {
    require(a.beam.spanLengthText[i] == b.beam.spanLengthText[i]);
    for (int k = 1; k <= conditions; ++k) {
      require(a.beam.qText[i][k] == b.beam.qText[i][k]);
      require(a.beam.msText[i][k] == b.beam.msText[i][k]);
      require(a.beam.mdText[i][k] == b.beam.mdText[i][k]);
    }
  }
  const DrawingOptions& o = a.options;
  const DrawingOptions& p = b.options;
  require(o.momentScaleText == p.momentScaleText && o.lengthScaleText == p.lengthScaleText);
  require(o.shearScaleText == p.shearScaleText && o.axisDistanceText == p.axisDistanceText);
  require(o.drawingName == p.drawingName && o.shearWanted == p.shearWanted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  travex::testing::MemoryFileSystem files;
  files.files["FUZZ.cad"] = std::string(reinterpret_cast<const char*>(data), size);
  std::vector<int> codes;
  // Errors are collected instead of ending the run, so each stage can be checked for exactly the
  // codes it may report.
  const platform::FileErrorReporter record = [&codes](int c) { codes.push_back(c); };

  auto first = std::make_unique<Records>();
  readBeamFile("FUZZ", first->beam, first->options, files, record);
  // Arbitrary bytes may end too soon, and that is the one error allowed. It may be reported only
  // once: the comparison is with a list of one code, so a second report fails.
  require(codes.empty() || codes == std::vector<int>{code::inputPastEnd});
  require(files.openFiles() == 0);
  requireFitting(*first);

  // The first reading may have left its end-of-file code here. Writing and reading the copy must
  // add none, even when the input was cut short, because the records are then written out
  // complete.
  codes.clear();
  writeBeamFile("COPIA", first->beam, first->options, files, record);
  auto second = std::make_unique<Records>();
  readBeamFile("COPIA", second->beam, second->options, files, record);
  require(codes.empty());
  require(files.openFiles() == 0);
  // The second record needs no requireFitting of its own for the counts and texts compared here,
  // as they must equal those already checked.
  requireSameTexts(*first, *second);
  return 0;
}
