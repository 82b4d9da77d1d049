#include "output/dxb_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/drawing_test_support.h"
#include "tests/support/drawing_readers.h"
#include "platform/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace travex {
namespace {

using code = platform::RuntimeError;

using testing::decodeDxb;
using testing::WriterRun;

const std::string dxbPath = "PONTE.DXB";

std::string bytesOf(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

const std::string header = std::string("AutoCAD DXB 1.0\r\n\x1a", 19) +
                           bytesOf({0x80, 0x00, 0x00, 0x00, 0x40, 0xE1, 0x7A, 0x84, 0x3F});

constexpr float threshold = 327.67498779296875f;

std::vector<testing::Segment> segmentsOf(const WriterRun& w) {
  testing::SegmentRecorder recorder;
  traceDiagrams(planDrawing(w.beam, w.options), recorder);
  return recorder.segments;
}

TEST(DxbWriter, WritesTheWorkedExample) {
  WriterRun w;
  const DrawingResult result = w.write(&dxb::writeDrawing);
  const std::string file = w.files.content(dxbPath);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(header.size(), 28u);
  EXPECT_EQ(file.substr(0, 28), header);
  EXPECT_EQ(file.substr(28, 18), bytesOf({0x01, 0x00, 0x00, 0x88, 0x13, 0xE8, 0x03, 0x88, 0x13,    // axis
                                          0x01, 0x00, 0x00, 0x50, 0x14, 0x0A, 0x00, 0x45, 0x14}));  // curve
  // All within 327 cm: integer records only, no number-mode item, the end byte.
  EXPECT_EQ(file.size(), 28 + 9 * result.segments + 1);
  EXPECT_EQ(file.back(), '\0');
  EXPECT_EQ(result.bytes, file.size());
  const auto d = decodeDxb(file);
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(d.modeItems, 0u);
  EXPECT_EQ(d.lines.size(), result.segments);
}

// Every record decodes to the segment the geometry gave: the real form
// exactly, the integer form as the nearest hundredth; the form follows the
// threshold, and a mode item stands exactly where the form changes.
void expectRoundTrip(const WriterRun& w) {
  const auto segments = segmentsOf(w);
  const auto d = decodeDxb(w.files.content(dxbPath));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.lines.size(), segments.size());
  bool realMode = false;
  std::size_t changes = 0;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const float v[4] = {segments[k].x1, segments[k].y1, segments[k].x2, segments[k].y2};
    bool real = false;
    for (float c : v) real = real || std::fabs(c) >= threshold;
    ASSERT_EQ(d.lines[k].real, real) << k;
    changes += real != realMode;
    realMode = real;
    for (int c = 0; c < 4; ++c) {
      if (real) {
        EXPECT_EQ(d.lines[k].values[c], static_cast<double>(v[c])) << k;
      } else {
        EXPECT_EQ(d.lines[k].counts[c], std::floor(100.0 * v[c] + 0.5)) << k;
      }
    }
  }
  EXPECT_EQ(d.modeItems, changes);
}

TEST(DxbWriter, SwitchesNumberModeOnlyWhereTheFormChanges) {
  WriterRun w;
  testing::setManySpans(w.beam, 5, 3, 10);  // 500 cm long at scale 10
  w.options.lengthScale = 10;
  w.options.momentScale = 2;  // moments far beyond 327 cm too
  w.options.hatched = "S";
  ASSERT_TRUE(w.write(&dxb::writeDrawing).complete);
  expectRoundTrip(w);
  const auto d = decodeDxb(w.files.content(dxbPath));
  EXPECT_GT(d.modeItems, 4u);
  // The axis reaches 500: the first record is real, after 87 01 00.
  EXPECT_EQ(w.files.content(dxbPath).substr(28, 4), bytesOf({0x87, 0x01, 0x00, 0x01}));
}

TEST(DxbWriter, TakesTheRealFormFromTheThresholdOn) {
  // Length scale 1: the beam end lies at 100 × L.
  const float atThreshold = std::nextafter(3.27675f, 0.f);
  for (float length : {atThreshold, std::nextafter(atThreshold, 0.f)}) {
    WriterRun w;
    w.beam.spanLength[1] = length;
    w.options.lengthScale = 1;
    w.options.shearWanted = "N";
    ASSERT_TRUE(w.write(&dxb::writeDrawing).complete);
    const auto segments = segmentsOf(w);
    const bool real = segments[0].x2 >= threshold;
    EXPECT_EQ(segments[0].x2, real ? threshold : std::nextafter(threshold, 0.f));
    const auto d = decodeDxb(w.files.content(dxbPath));
    EXPECT_EQ(d.lines[0].real, real);
    EXPECT_EQ(d.lines[1].real, false);
    expectRoundTrip(w);
  }
}

TEST(DxbWriter, StartsEveryFileInIntegerMode) {
  WriterRun w;
  testing::setManySpans(w.beam, 5, 1, 10);
  w.options.lengthScale = 10;
  w.write(&dxb::writeDrawing);
  const auto first = decodeDxb(w.files.content(dxbPath));
  ASSERT_TRUE(first.lines.back().real);  // the first drawing ends in real mode
  // The same again: its first real record has its switch again.
  w.write(&dxb::writeDrawing);
  EXPECT_EQ(w.files.content(dxbPath).substr(28, 4), bytesOf({0x87, 0x01, 0x00, 0x01}));
  // A drawing that starts with an integer record needs no switch.
  testing::setWorkedExample(w.beam, w.options);
  w.write(&dxb::writeDrawing);
  EXPECT_EQ(w.files.content(dxbPath).substr(28, 1), bytesOf({0x01}));
  EXPECT_EQ(decodeDxb(w.files.content(dxbPath)).modeItems, 0u);
}

// The old drawing of the name is replaced in one step by the whole new one,
// never removed first nor written over.
TEST(DxbWriter, ReplacesAnOlderFileWhole) {
  WriterRun w;
  w.files.files[dxbPath] = std::string(100000, 'x');
  const DrawingResult result = w.write(&dxb::writeDrawing);
  EXPECT_EQ(w.files.content(dxbPath).size(), result.bytes);
  ASSERT_GE(w.files.events.size(), 2u);
  EXPECT_EQ(w.files.events.front().kind, testing::FileEvent::Kind::replace);
  EXPECT_EQ(w.files.events.front().durability, platform::Durability::none);
  EXPECT_EQ(w.files.events.back().kind, testing::FileEvent::Kind::commit);
  EXPECT_EQ(w.files.count(testing::FileEvent::Kind::remove), 0u);
  EXPECT_TRUE(w.files.temporaries().empty());
  EXPECT_TRUE(w.errors.empty());
  w.write(&dxb::writeDrawing);
  EXPECT_TRUE(w.errors.empty());
}

TEST(DxbWriter, ReportsAFailureOnceAndKeepsTheOldDrawing) {
  const struct {
    const char* name;
    void (*inject)(testing::MemoryFileSystem&);
    platform::RuntimeError code;
  } cases[] = {
      {"cannot be made", [](auto& fs) { fs.failOpen(dxbPath, code::pathFileAccess); }, code::pathFileAccess},
      {"disk full", [](auto& fs) { fs.failWrite({1, code::diskFull, dxbPath, true}); }, code::diskFull},
      {"failed rename", [](auto& fs) { fs.failCommit(dxbPath, code::diskNotReady); }, code::diskNotReady},
  };
  for (const auto& c : cases) {
    for (const bool old : {false, true}) {
      WriterRun w;
      testing::setManySpans(w.beam, 5, 3, 10);
      w.options.lengthScale = 10;
      if (old) w.files.files[dxbPath] = "old";
      c.inject(w.files);
      EXPECT_FALSE(w.write(&dxb::writeDrawing).complete) << c.name;
      EXPECT_EQ(w.errors, std::vector<platform::RuntimeError>{c.code}) << c.name;
      EXPECT_EQ(w.files.exists(dxbPath), old) << c.name;
      if (old) {
        EXPECT_EQ(w.files.content(dxbPath), "old") << c.name;
      }
      EXPECT_TRUE(w.files.temporaries().empty()) << c.name;
      EXPECT_EQ(w.files.openFiles(), 0u) << c.name;
      EXPECT_LE(w.writeSizes(dxbPath).size(), 1u) << c.name;
    }
  }
}

// On disk, through the host's file system: the file read back decodes to
// the segments of the geometry.
TEST(DxbWriter, ADrawingOnDiskDecodesToItsSegments) {
  testing::TempDir dir;
  platform::RealFileSystem disk;
  WriterRun w;
  testing::setManySpans(w.beam, 7, 9, 8);
  w.options.lengthScale = 10;
  w.options.hatched = "S";
  w.options.drawingName = dir / "TRAVE";
  DrawingOutput out{disk, w.clock, [&](platform::RuntimeError failure) { w.errors.push_back(failure); }, nullptr};
  ASSERT_TRUE(dxb::writeDrawing(w.beam, w.options, w.run, out).complete);
  EXPECT_TRUE(w.errors.empty());
  w.files.files[dxbPath] = dir.read("TRAVE.DXB");
  expectRoundTrip(w);
}

}  // namespace
}  // namespace travex
