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

#include "apps/editions.h"
#include "datafile/beam_file.h"
#include "output/geometry.h"
#include "tests/hardening/drawing_readers.h"
#include "tests/hardening/not_built.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_console.h"

namespace travex::hardening {
namespace {

void setNumber(float& value, std::string& text, const std::string& typed) {
  text = typed;
  value = std::strtof(typed.c_str(), nullptr);
}

// Span lengths kept clear of the sampling and hatching boundaries, so that
// the count below does not depend on the last bit of a sum.
constexpr const char* spanLengths[] = {"2.53", "1.27", "3.11", "0.83", "2.07"};

Records largestBeam() {
  Records r;
  Beam& b = r.beam;
  setNumber(b.spanCount, b.spanCountText, "19");
  setNumber(b.conditionCount, b.conditionCountText, "57");
  std::mt19937 rng(19 * 57);
  for (int i = 1; i <= maxSpans; ++i) {
    setNumber(b.spanLength[i], b.spanLengthText[i], spanLengths[i % std::size(spanLengths)]);
    for (int k = 1; k <= maxConditions; ++k) {
      setNumber(b.q[i][k], b.qText[i][k], std::to_string(static_cast<int>(rng() % 3000)));
      setNumber(b.ms[i][k], b.msText[i][k], "-" + std::to_string(static_cast<int>(rng() % 900)));
      setNumber(b.md[i][k], b.mdText[i][k], "-" + std::to_string(static_cast<int>(rng() % 900)));
    }
  }
  DrawingOptions& o = r.options;
  o.shearWanted = "S";
  o.hatched = "S";
  setNumber(o.momentScale, o.momentScaleText, "500");
  setNumber(o.shearScale, o.shearScaleText, "1000");
  setNumber(o.lengthScale, o.lengthScaleText, "10");
  setNumber(o.axisDistance, o.axisDistanceText, "30");
  o.drawingName = "GRANDE";
  return r;
}

// The segments of the drawing by the sampling rule: per span and condition
// the moment curve (one segment per sample), the hatch lines and two
// closing lines; the shear line, its hatch lines and two closing lines; the
// two axes.
std::uint64_t segmentsBySamplingRule(const Beam& beam, const DrawingOptions& o) {
  float scale = o.lengthScale;
  float step = scale < 20 ? 0.01f : scale < 50 ? 0.02f : scale < 100 ? 0.05f : 0.1f;
  float tolerance = step * 0.98f;
  float hatchStep = scale < 50 ? scale * 0.5f / 100 : scale * 0.25f / 100;
  bool hatched = o.hatched == "S" || o.hatched == "s";
  bool shear = o.shearWanted == "S";
  std::uint64_t total = 1 + (shear ? 1 : 0);
  for (int i = 1; i <= static_cast<int>(beam.spanCount); ++i) {
    float length = beam.spanLength[i];
    std::uint64_t curve = 0, hatch = 0;
    float limit = length + tolerance;
    for (float x = step; !(x > limit); x = x + step) {
      if (x > length) x = length;
      ++curve;
    }
    if (hatched)
      for (float x = hatchStep; x <= length; x = x + hatchStep) ++hatch;
    std::uint64_t perCondition = curve + hatch + 2 + (shear ? 1 + hatch + 2 : 0);
    total += perCondition * static_cast<std::uint64_t>(beam.conditionCount);
  }
  return total;
}

struct WriterCase {
  const char* name;
  const Edition& (*edition)();
  DrawingCount (*read)(std::string_view);
};

class LargestDrawing : public ::testing::TestWithParam<WriterCase> {};

TEST_P(LargestDrawing, WriterGivesEverySegmentOfTheSamplingRule) {
  const Edition& edition = GetParam().edition();
  Records r = largestBeam();
  std::uint64_t expected = segmentsBySamplingRule(r.beam, r.options);
  ASSERT_GT(expected, 250000u);
  TRAVEX_SKIP_IF_NOT_BUILT(EXPECT_EQ(countSegments(r.beam, r.options), expected));

  testing::MemoryFileSystem files;
  testing::ManualClock clock;
  int errors = 0;
  DrawingOutput out{files, clock, [&errors](int) { ++errors; }};
  DrawingResult result;
  TRAVEX_SKIP_IF_NOT_BUILT(result = edition.writeDrawing(r.beam, r.options, r.run, out));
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
                         [](const auto& info) { return std::string(info.param.name); });

// The recorded beam drawn by the program itself, in a fresh folder.
class LargestDrawingEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/travex-largest-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string readFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Records the beam as GRANDE.cad through the beam data file, then runs
  // the program's batch drawing on it; returns the exit status.
  int drawRecorded(const char* binary, const Records& r) {
    testing::MemoryFileSystem files;
    int errors = 0;
    writeBeamFile("GRANDE", r.beam, r.options, files, [&errors](int) { ++errors; });
    EXPECT_EQ(errors, 0);
    std::string recorded;
    for (const auto& [path, bytes] : files.files)
      if (path.ends_with(".cad")) recorded = bytes;
    EXPECT_FALSE(recorded.empty());
    std::ofstream(dir_ / "GRANDE.cad", std::ios::binary) << recorded;
    std::string command = "cd '" + dir_.string() + "' && '" + binary + "' GRANDE.cad >out.txt 2>err.txt";
    return std::system(command.c_str());
  }

  std::filesystem::path dir_;
};

TEST_F(LargestDrawingEndToEnd, DxfProgramDrawsTheRecordedBeamAndEzdxfReadsIt) {
  Records r = largestBeam();
  std::uint64_t expected = segmentsBySamplingRule(r.beam, r.options);
  int status = 0;
  TRAVEX_SKIP_IF_NOT_BUILT(status = drawRecorded(TRAVEX_DXF_BINARY, r));
  ASSERT_EQ(status, 0) << readFile("err.txt");
  std::string bytes = readFile("GRANDE.DXF");
  DrawingCount read = readDxfLines(bytes);
  EXPECT_EQ(read.fault, "");
  EXPECT_EQ(read.lines, expected);
  if (!std::filesystem::exists("/usr/bin/python3") ||
      std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "ezdxf is not installed";
  std::string command = "cd '" + dir_.string() +
                        "' && /usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('GRANDE.DXF'); "
                        "print(len(d.modelspace().query('LINE')), len(d.modelspace()))\" >count.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile("count.txt");
  std::istringstream counts(readFile("count.txt"));
  std::uint64_t lines = 0, entities = 0;
  counts >> lines >> entities;
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(entities, expected);
}

TEST_F(LargestDrawingEndToEnd, DxbProgramDrawsTheRecordedBeam) {
  Records r = largestBeam();
  std::uint64_t expected = segmentsBySamplingRule(r.beam, r.options);
  int status = 0;
  TRAVEX_SKIP_IF_NOT_BUILT(status = drawRecorded(TRAVEX_DXB_BINARY, r));
  ASSERT_EQ(status, 0) << readFile("err.txt");
  DrawingCount read = readDxbLines(readFile("GRANDE.DXB"));
  EXPECT_EQ(read.fault, "");
  EXPECT_EQ(read.lines, expected);
}

}  // namespace
}  // namespace travex::hardening
