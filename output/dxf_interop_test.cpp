// DXF drawings written to disk and read back: small and medium ones by
// ezdxf, an independent DXF reader (Debian's python3-ezdxf), a drawing of
// more than a million entities by a plain reader of the format.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/drawing_test_support.h"
#include "output/dxf_writer.h"
#include "model/number_text.h"
#include "platform/real_file_system.h"
#include "tests/support/drawing_readers.h"
#include "tests/support/temp_dir.h"

namespace travex {
namespace {

using testing::Segment;

using testing::python;
using testing::ezdxfAvailable;

const std::string ezdxfReader = std::string(TRAVEX_SOURCE_DIR) + "/tests/interop/read_dxf_lines.py";

std::string runReader(const std::string& file, int& status) { return testing::runReader(ezdxfReader, {file}, status); }

// A coordinate as the file holds it, read back: the single rounded to
// thousandths, written with 7 significant digits.
void expectCoordinate(double read, float v, const std::string& where) {
  const double expected = roundToThousandths(v);
  EXPECT_LE(std::fabs(read - expected), 5e-7 * std::fmax(1.0, std::fabs(expected))) << where;
}

struct Written {
  std::vector<Segment> segments;
  std::string path;
};

// Writes the drawing to the temporary folder; gives the segments the
// geometry handed to the writer.
Written writeToDisk(const testing::TempDir& dir, const Beam& beam, DrawingOptions options, bool keep = true) {
  platform::RealFileSystem files;
  testing::TwoReadingClock clock(0, 1);
  std::vector<platform::RuntimeError> errors;
  DrawingOutput out{files, clock, [&](platform::RuntimeError code) { errors.push_back(code); }, nullptr};
  RunState run;
  options.drawingName = dir / "TRAVE";
  const DrawingResult result = dxf::writeDrawing(beam, options, run, out);
  EXPECT_TRUE(result.complete);
  EXPECT_TRUE(errors.empty());
  Written w;
  w.path = options.drawingName + ".DXF";
  if (keep) {
    testing::SegmentRecorder recorder;
    traceDiagrams(planDrawing(beam, options, &roundToThousandths), recorder);
    w.segments = std::move(recorder.segments);
  }
  return w;
}

struct InteropCase {
  const char* name;
  int spans, conditions;
  float length, lengthScale;
  const char *hatched, *shear;
};

TEST(DxfInterop, EzdxfReadsTheLinesBack) {
  if (!ezdxfAvailable()) GTEST_SKIP() << python << " cannot import ezdxf (Debian package python3-ezdxf)";
  const InteropCase cases[] = {
      {"worked example", 0, 0, 0, 0, "N", "S"},
      {"two spans hatched", 2, 3, 6, 50, "S", "S"},
      {"medium, no shear", 4, 5, 7.5f, 20, "S", "N"},
      {"long beam, coordinates beyond 327 cm", 3, 1, 300, 100, "S", "S"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    Beam beam;
    DrawingOptions options;
    testing::setWorkedExample(beam, options);
    if (c.spans > 0) {
      testing::setManySpans(beam, c.spans, c.conditions, c.length);
      options.lengthScale = c.lengthScale;
    }
    options.hatched = c.hatched;
    options.shearWanted = c.shear;
    const Written w = writeToDisk(dir, beam, options);

    int status = 0;
    std::istringstream in(runReader(w.path, status));
    ASSERT_EQ(status, 0) << c.name << ": ezdxf refused the file";
    std::string version;
    std::size_t count = 0;
    in >> version >> count;
    EXPECT_EQ(version, "AC1009") << c.name;
    ASSERT_EQ(count, w.segments.size()) << c.name;
    for (std::size_t k = 0; k < count; ++k) {
      std::string layer;
      double x1, y1, x2, y2;
      ASSERT_TRUE(in >> layer >> x1 >> y1 >> x2 >> y2) << c.name << " entity " << k;
      const std::string where = std::string(c.name) + " entity " + std::to_string(k);
      EXPECT_EQ(layer, "0") << where;
      expectCoordinate(x1, w.segments[k].x1, where);
      expectCoordinate(y1, w.segments[k].y1, where);
      expectCoordinate(x2, w.segments[k].x2, where);
      expectCoordinate(y2, w.segments[k].y2, where);
    }
  }
}

// The drawing as AutoCAD 2000 writes it, for the strict readers: ezdxf
// audits it clean (no error, nothing to fix), reads the version and the
// units (centimetres), every handle is below the seed and used once, and the
// lines and texts are those of the R12 drawing with the same extras.
TEST(DxfR2000, EzdxfAuditsItCleanAndReadsTheLinesAndTextsOfTheR12Drawing) {
  if (!ezdxfAvailable()) GTEST_SKIP() << python << " cannot import ezdxf (Debian package python3-ezdxf)";
  const std::string auditor = std::string(TRAVEX_SOURCE_DIR) + "/tests/interop/audit_dxf.py";
  for (const bool layers : {false, true}) {
    Beam beam;
    DrawingOptions options;
    testing::setPatternedBeam(beam, options);
    options.extras.values = options.extras.envelope = true;
    options.extras.layers = layers;
    testing::TempDir r12Dir, r2000Dir;
    const Written r12 = writeToDisk(r12Dir, beam, options, false);
    options.extras.r2000 = true;
    const Written r2000 = writeToDisk(r2000Dir, beam, options, false);
    int status = 0;
    std::istringstream old(testing::runReader(auditor, {r12.path}, status));
    ASSERT_EQ(status, 0);
    std::istringstream now(testing::runReader(auditor, {r2000.path}, status));
    ASSERT_EQ(status, 0) << "ezdxf refused the R2000 drawing";
    std::string line;
    std::getline(now, line);
    EXPECT_EQ(line, "AC1015");
    std::getline(now, line);
    EXPECT_EQ(line, "5");  // $INSUNITS: centimetres
    std::getline(now, line);
    EXPECT_EQ(line, "errors 0 fixes 0");
    std::getline(now, line);
    EXPECT_EQ(line, "handles below the seed, once each");
    for (int k = 0; k < 4; ++k) std::getline(old, line);  // version, units, audit, handles
    std::string expected((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    std::string read((std::istreambuf_iterator<char>(now)), std::istreambuf_iterator<char>());
    EXPECT_GT(read.size(), 1000u);
    EXPECT_TRUE(read == expected) << "the R2000 drawing's lines and texts differ from the R12 drawing's";
  }
}

// A plain reader of the format: group code and value lines, LINE entities
// on layer 0 inside one ENTITIES section, compared entity by entity.
class PlainDxfReader {
 public:
  explicit PlainDxfReader(const std::string& path) : in_(path, std::ios::binary) {}

  bool expect(const char* wanted) { return next() && line_ == wanted; }
  bool next() {
    if (!std::getline(in_, line_)) return false;
    ++lineNumber_;
    return true;
  }
  // A group code line, then a number line in the writer's number text.
  bool number(const char* code, double& v) {
    if (!expect(code) || !next() || line_.empty() || line_.size() > 14) return false;
    char* end = nullptr;
    v = std::strtod(line_.c_str(), &end);
    return *end == '\0' && line_.find_first_of("0123456789") != std::string::npos;
  }
  const std::string& line() const { return line_; }
  std::size_t lineNumber() const { return lineNumber_; }

 private:
  std::ifstream in_;
  std::string line_;
  std::size_t lineNumber_ = 0;
};

// Compares each segment of the geometry with the next entity of the file.
class ComparingSink : public LineSink {
 public:
  explicit ComparingSink(PlainDxfReader& reader) : reader_(reader) {}
  void line(float x1, float y1, float x2, float y2) override {
    ++segments;
    if (!failure.empty()) return;
    double v[4];
    if (!reader_.expect("0") || !reader_.expect("LINE") || !reader_.expect("8") || !reader_.expect("0") ||
        !reader_.number("10", v[0]) || !reader_.number("20", v[1]) || !reader_.number("11", v[2]) ||
        !reader_.number("21", v[3])) {
      failure = "malformed entity at line " + std::to_string(reader_.lineNumber());
      return;
    }
    const float expected[4] = {x1, y1, x2, y2};
    for (int c = 0; c < 4; ++c) {
      const double want = roundToThousandths(expected[c]);
      if (std::fabs(v[c] - want) > 5e-7 * std::fmax(1.0, std::fabs(want)))
        failure = "entity " + std::to_string(segments) + " holds " + std::to_string(v[c]);
    }
  }
  std::uint64_t segments = 0;
  std::string failure;

 private:
  PlainDxfReader& reader_;
};

TEST(DxfInterop, AMillionEntityDrawingReadsBackWhole) {
  testing::TempDir dir;
  Beam beam;
  DrawingOptions options;
  testing::setWorkedExample(beam, options);
  testing::setManySpans(beam, 19, 57, 10);
  options.lengthScale = 10;
  options.hatched = "S";
  const Written w = writeToDisk(dir, beam, options, false);

  PlainDxfReader reader(w.path);
  for (const char* head : {"0", "SECTION", "2", "ENTITIES"}) ASSERT_TRUE(reader.expect(head));
  ComparingSink compare(reader);
  traceDiagrams(planDrawing(beam, options, &roundToThousandths), compare);
  EXPECT_EQ(compare.failure, "");
  EXPECT_GT(compare.segments, 1000000u);
  EXPECT_EQ(compare.segments, planDrawing(beam, options).segments);
  for (const char* tail : {"0", "ENDSEC", "0"}) ASSERT_TRUE(reader.expect(tail)) << reader.line();
  ASSERT_TRUE(reader.next());
  EXPECT_EQ(reader.line(), "EOF\r");
  EXPECT_FALSE(reader.next());
}

}  // namespace
}  // namespace travex
