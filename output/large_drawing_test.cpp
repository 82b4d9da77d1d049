// Large drawings, written through both write stores many times over: the
// bytes of their segments encoded independently, the progress in steps of
// 4096 segments, and the ends of a drawing given up or failing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/coordinate_text.h"
#include "model/number_text.h"
#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "tests/support/drawing_test_support.h"

namespace travex {
namespace {

using testing::WriterRun;

// Traces the run's own beam and options again, apart from the writer. The rounding passed must
// match the format compared, thousandths for DXF and unrounded for DXB, since it moves the span
// starts and the shear axis.
std::vector<testing::Segment> segmentsOf(const WriterRun& w, float (*round)(float)) {
  testing::SegmentRecorder recorder;
  traceDiagrams(planDrawing(w.beam, w.options, round), recorder);
  return recorder.segments;
}

float thousandths(float v) { return roundToThousandths(v); }

// The DXF file of these segments, entity by entity.
std::string dxfOf(const std::vector<testing::Segment>& segments) {
  std::string file = "0\nSECTION\n2\nENTITIES\n";
  char text[64];
  // The number is appended without a line end, so the code string after it opens with the newline
  // that closes it.
  auto coordinate = [&](const char* code, float v) {
    file += code;
    file.append(text, static_cast<std::size_t>(coordinateText::write(v, text) - text));
  };
  for (const auto& s : segments) {
    coordinate("0\nLINE\n8\n0\n10\n", s.x1);
    coordinate("\n20\n", s.y1);
    coordinate("\n11\n", s.x2);
    coordinate("\n21\n", s.y2);
    file += "\n";
  }
  return file + "0\nENDSEC\n0\nEOF\r\n";
}

// The DXB file of these segments: integer records in hundredths below the
// threshold, real records from it on, a number-mode item wherever the form
// changes.
std::string dxbOf(const std::vector<testing::Segment>& segments) {
  // The length is given because the header holds a zero byte, at which a plain C string would end:
  // 15 characters of name, CR, LF, 1A, 00 and 80 make 20.
  std::string file("AutoCAD DXB 1.0\r\n\x1a\0\x80", 20);
  // The type of the argument sets how many bytes are appended, hence the casts at each call.
  auto put = [&](auto v) { file.append(reinterpret_cast<const char*>(&v), sizeof v); };
  // The single nearest 0.01, widened: its bytes differ from those of the double 0.01.
  put(static_cast<double>(0.01f));
  // Integer records need no mode item at the start; a first record in reals does.
  bool realMode = false;
  for (const auto& s : segments) {
    const float v[4] = {s.x1, s.y1, s.x2, s.y2};
    bool real = false;
    // One large coordinate makes the whole record real. The negated comparison sends a NaN there
    // too, away from the integer cast.
    for (float c : v) real = real || !(std::fabs(c) < 327.67498779296875f);
    if (real != realMode) {
      file += '\x87';
      put(static_cast<std::int16_t>(real));
      realMode = real;
    }
    file += '\x01';
    for (float c : v) {
      if (real) {
        put(static_cast<double>(c));
      } else {
        // Halves round upwards: 0.125 gives 13 and -0.125 gives -12. Below the threshold the
        // result stays within 32767, so it fits 16 bits.
        put(static_cast<std::int16_t>(std::floor(100.0 * c + 0.5)));
      }
    }
  }
  return file + '\0';
}

struct Size {
  const char* name;
  int spans, conditions;
  float metres;
  bool hatched, shear;
};

// Drawings of many pieces or of a few large ones; moments and abscissae
// pass the DXB threshold here and there, so that the number mode changes
// back and forth.
const Size largeSizes[] = {
    {"19 spans of 10 m", 19, 6, 10, true, true},
    {"1 span, 57 conditions", 1, 57, 10, true, true},
    {"1 span of 100 m", 1, 6, 100, true, true},
    {"no hatching, no shear", 10, 10, 10, false, false},
};

// Sets only the beam and these four options; the others, such as the shear scale, stay as the
// WriterRun holds them.
void setSize(WriterRun& w, const Size& size) {
  testing::setManySpans(w.beam, size.spans, size.conditions, size.metres);
  w.options.lengthScale = 10;
  w.options.momentScale = 2;
  w.options.hatched = size.hatched ? "S" : "N";
  w.options.shearWanted = size.shear ? "S" : "N";
}

TEST(LargeDrawing, HoldsTheBytesOfItsSegmentsEncodedOneByOne) {
  for (const Size& size : largeSizes) {
    const std::string name = size.name;
    WriterRun w;
    setSize(w, size);
    const DrawingResult dxf = w.write(&dxf::writeDrawing);
    const DrawingResult dxb = w.write(&dxb::writeDrawing);
    ASSERT_TRUE(dxf.complete && dxb.complete) << name;
    const std::string dxfFile = w.files.content("PONTE.DXF"), dxbFile = w.files.content("PONTE.DXB");
    // Compared inside EXPECT_TRUE, so that a mismatch names the size instead of printing both
    // files.
    EXPECT_TRUE(dxfFile == dxfOf(segmentsOf(w, &thousandths))) << name;
    EXPECT_TRUE(dxbFile == dxbOf(segmentsOf(w, &unrounded))) << name;
    // The plan is made here without the DXF rounding: rounding moves coordinates but must not
    // change the count.
    EXPECT_EQ(dxf.segments, planDrawing(w.beam, w.options).segments) << name;
    EXPECT_EQ(dxf.bytes, dxfFile.size()) << name;
    EXPECT_EQ(dxb.bytes, dxbFile.size()) << name;
    // Written in pieces of the write store's size.
    const auto sizes = w.writeSizes("PONTE.DXF");
    EXPECT_GT(sizes.size(), 2u) << name;
    // The last piece holds whatever remains and may be shorter, so the loop stops before it.
    for (std::size_t k = 0; k + 1 < sizes.size(); ++k) EXPECT_EQ(sizes[k], dxf::writeBufferSize) << name;
  }
}

TEST(LargeDrawing, ReportsProgressEvery4096SegmentsAndGivesUpAtOnce) {
  for (DrawingWriter writer : {&dxf::writeDrawing, &dxb::writeDrawing}) {
    WriterRun w;
    setSize(w, largeSizes[0]);
    testing::RecordingProgress progress;
    w.out.progress = &progress;
    ASSERT_TRUE(w.write(writer).complete);
    const std::uint64_t total = planDrawing(w.beam, w.options).segments;
    // Whole division: a remainder under 4096 brings no report of its own. 10000 segments would
    // give two, at 4096 and 8192.
    ASSERT_EQ(progress.reports.size(), total / 4096);
    for (std::size_t k = 0; k < progress.reports.size(); ++k) {
      EXPECT_EQ(progress.reports[k].done, 4096 * (k + 1));
      EXPECT_EQ(progress.reports[k].total, total);
    }

    WriterRun given;
    setSize(given, largeSizes[0]);
    // Both names hold an old file, so the checks below serve either writer and also show that it
    // leaves the other format's file alone.
    given.files.files["PONTE.DXF"] = given.files.files["PONTE.DXB"] = "OLD DRAWING";
    testing::RecordingProgress gaveUp;
    gaveUp.giveUpAt = 3;
    given.out.progress = &gaveUp;
    const DrawingResult result = given.write(writer);
    EXPECT_FALSE(result.complete);
    // Giving up at the third report ends the drawing on that very segment, 12288, not at the next
    // full buffer.
    EXPECT_EQ(result.segments, 3 * 4096u);
    EXPECT_EQ(gaveUp.reports.size(), 3u);
    // Giving up is no runtime error: it shows only in the incomplete result.
    EXPECT_TRUE(given.errors.empty());
    EXPECT_EQ(given.files.content("PONTE.DXF"), "OLD DRAWING");
    EXPECT_EQ(given.files.content("PONTE.DXB"), "OLD DRAWING");
    EXPECT_TRUE(given.files.temporaries().empty());
  }
}

TEST(LargeDrawing, AFailedWriteIsReportedOnceAndNothingFollowsIt) {
  for (const char* path : {"PONTE.DXF", "PONTE.DXB"}) {
    WriterRun w;
    setSize(w, largeSizes[0]);
    w.files.files[path] = "OLD DRAWING";
    w.files.failWrite({2, platform::RuntimeError::diskFull, path, true});
    const DrawingResult result = w.write(std::strcmp(path, "PONTE.DXF") == 0 ? &dxf::writeDrawing : &dxb::writeDrawing);
    EXPECT_FALSE(result.complete) << path;
    // Comparing with a list of one also catches a second report of the same failure.
    EXPECT_EQ(w.errors, std::vector<platform::RuntimeError>{platform::RuntimeError::diskFull}) << path;
    EXPECT_EQ(w.files.content(path), "OLD DRAWING") << path;
    EXPECT_TRUE(w.files.temporaries().empty()) << path;
    EXPECT_EQ(w.files.openFiles(), 0u) << path;
    // Undisturbed, the DXF of this size takes more than two writes, as the first test checks, so a
    // count of at most two shows that writing ended early.
    EXPECT_LE(w.writeSizes(path).size(), 2u) << path;
  }
}

}  // namespace
}  // namespace travex
