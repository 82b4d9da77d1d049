// The largest drawings: 19 spans x 57 load conditions, length scale 10
// (the finest sampling), hatched, with the shear diagram, drawn by both
// writers and read back by strict readers of the two formats; once end to
// end through the programs' batch drawing of a recorded beam data file, the
// DXF file then read by ezdxf. The expected number of segments is counted
// here from the sampling rule, apart from the geometry's own counter.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <ostream>

#include "apps/editions.h"
#include "datafile/beam_file.h"
#include "output/geometry.h"
#include "tests/support/drawing_readers.h"
#include "tests/hardening/sampling_rule.h"
#include "tests/hardening/sanitizer.h"
#include "tests/hardening/test_files.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_console.h"

namespace travex::hardening {
namespace {

using testing::DrawingCount;
using testing::readDxbLines;
using testing::readDxfLines;

// Span lengths kept clear of the sampling and hatching boundaries, so that
// the count below does not depend on the last bit of a sum.
constexpr const char* spanLengths[] = {"2.53", "1.27", "3.11", "0.83", "2.07"};

struct WriterCase {
  const char* name;
  const Edition& (*edition)();
  DrawingCount (*read)(std::string_view);
};
void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

class LargestDrawing : public ::testing::TestWithParam<WriterCase> {};

TEST_P(LargestDrawing, WriterGivesEverySegmentOfTheSamplingRule) {
  const Edition& edition = GetParam().edition();
  Records r = largestBeam(spanLengths);
  std::uint64_t expected = segmentsBySamplingRule(r.beam, r.options);
  ASSERT_GT(expected, 250000u);
  EXPECT_EQ(planDrawing(r.beam, r.options).segments, expected);

  testing::MemoryFileSystem files;
  testing::ManualClock clock;
  int errors = 0;
  DrawingOutput out{files, clock, [&errors](platform::RuntimeError) { ++errors; }};
  DrawingResult result;
  result = edition.writeDrawing(r.beam, r.options, r.run, out);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(result.segments, expected);
  std::string path = "GRANDE" + std::string(edition.extension);
  ASSERT_TRUE(files.exists(path)) << "no file " << path;
  const std::string& bytes = files.files[path];
  EXPECT_EQ(result.bytes, bytes.size());
  DrawingCount read = GetParam().read(bytes);
  EXPECT_EQ(read.fault, "");
  EXPECT_EQ(read.lines, expected);
  EXPECT_EQ(r.run.elapsedText, "00:00:00");
}

INSTANTIATE_TEST_SUITE_P(BothWriters, LargestDrawing,
                         ::testing::Values(WriterCase{"dxf", &dxfEdition, &readDxfLines},
                                           WriterCase{"dxb", &dxbEdition, &readDxbLines}),
                         [](const auto& test) { return std::string(test.param.name); });

// The recorded beam drawn by the program itself, in a fresh folder.
class LargestDrawingEndToEnd : public ::testing::Test {
 protected:
  // Records the beam as GRANDE.cad, runs the program's batch drawing on it
  // and gives back the drawing the program wrote.
  std::string drawRecorded(const char* binary, const Records& r, const char* drawing) {
    folder_.write("GRANDE.cad", recordedBeamFile(r));
    std::string command = "cd '" + folder_.path().string() + "' && '" + binary + "' GRANDE.cad >out.txt 2>err.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << folder_.read("err.txt");
    return folder_.read(drawing);
  }

  testing::TempDir folder_;
};

// Shorter spans for the reading by ezdxf, which takes some 30 microseconds
// an entity.
constexpr const char* shortSpans[] = {"0.53", "1.27", "0.83"};

TEST_F(LargestDrawingEndToEnd, DxfProgramDrawsTheRecordedBeamAndEzdxfReadsIt) {
  Records r = largestBeam(shortSpans);
  std::uint64_t expected = segmentsBySamplingRule(r.beam, r.options);
  std::string bytes;
  bytes = drawRecorded(TRAVEX_DXF_BINARY, r, "GRANDE.DXF");
  DrawingCount read = readDxfLines(bytes);
  EXPECT_EQ(read.fault, "");
  EXPECT_EQ(read.lines, expected);
#ifdef TRAVEX_ASAN
  GTEST_SKIP() << "the same file is read by ezdxf in the build without sanitizers";
#endif
  if (!std::filesystem::exists("/usr/bin/python3") ||
      std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "ezdxf is not installed";
  std::string command = "cd '" + folder_.path().string() +
                        "' && /usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('GRANDE.DXF'); "
                        "print(len(d.modelspace().query('LINE')), len(d.modelspace()))\" >count.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << folder_.read("count.txt");
  std::istringstream counts(folder_.read("count.txt"));
  std::uint64_t lines = 0, entities = 0;
  counts >> lines >> entities;
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(entities, expected);
}

TEST_F(LargestDrawingEndToEnd, DxbProgramDrawsTheRecordedBeam) {
  Records r = largestBeam(spanLengths);
  std::uint64_t expected = segmentsBySamplingRule(r.beam, r.options);
  std::string bytes;
  bytes = drawRecorded(TRAVEX_DXB_BINARY, r, "GRANDE.DXB");
  DrawingCount read = readDxbLines(bytes);
  EXPECT_EQ(read.fault, "");
  EXPECT_EQ(read.lines, expected);
}

}  // namespace
}  // namespace travex::hardening
