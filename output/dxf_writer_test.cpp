/*
 * Runs the DXF writer against a file system in memory and compares the bytes it leaves there.
 * Expected text is put together from the same pieces throughout: a fixed start, entities of twelve
 * lines and a fixed end. Other tests look at the sizes of the writes, the elapsed time, injected
 * failures and the progress reports. Each test sets up its own run, so files and errors do not
 * carry over from one to the next.
 */
#include "output/dxf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "tests/support/drawing_test_support.h"
#include "tests/support/host_path.h"

namespace travex {
namespace {

using code = platform::RuntimeError;

using testing::FileEvent;
using testing::WriterRun;
using testing::WriteFault;

const std::string dxfPath = "PONTE.DXF";

// Splits at line feeds and drops them. A final line feed adds no empty line, so the counts below
// are exact, and the carriage return of the last line stays in it.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Coordinates are given as text, not numbers, because the tests pin the exact spelling: zero is "
// 0" with a space, a tenth is ".1" without its zero.
std::string entity(const char* x1, const char* y1, const char* x2, const char* y2) {
  return std::string("0\nLINE\n8\n0\n10\n") + x1 + "\n20\n" + y1 + "\n11\n" + x2 + "\n21\n" + y2 + "\n";
}

const std::string fileStart = "0\nSECTION\n2\nENTITIES\n";
// Only the EOF line ends in a carriage return and a line feed; all the others end in a line feed
// alone.
const std::string fileEnd = "0\nENDSEC\n0\nEOF\r\n";

TEST(DxfWriter, WritesTheWorkedExample) {
  WriterRun w;
  const DrawingResult result = w.write(&dxf::writeDrawing);
  const std::string file = w.files.content(dxfPath);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(result.segments, planDrawing(w.beam, w.options).segments);
  EXPECT_EQ(result.bytes, file.size());
  // The axis comes first, along y = 50. The curve then starts at 52 and its first step ends at x =
  // .1, since 100 segments cover the length of 10.
  const std::string begin = fileStart + entity(" 0", "50", "10", "50") + entity(" 0", "52", ".1", "51.886");
  EXPECT_EQ(file.substr(0, begin.size()), begin);
  // The shear diagram closes the drawing: its right closing line, then the end.
  const std::string end = entity("10", "30", "10", "27.3") + fileEnd;
  ASSERT_GE(file.size(), end.size());
  EXPECT_EQ(file.substr(file.size() - end.size()), end);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 1);
  // Header, 12 lines an entity, the last four lines.
  EXPECT_EQ(linesOf(file).size(), 4 + 12 * result.segments + 4);
}

TEST(DxfWriter, ConsecutiveCurveSegmentsShareTheirPointText) {
  WriterRun w;
  w.write(&dxf::writeDrawing);
  const auto lines = linesOf(w.files.content(dxfPath));
  // Entities of the first curve: 2 to 101 (the axis is entity 1).
  for (std::size_t k = 2; k < 101; ++k) {
    const std::size_t at = 4 + 12 * (k - 1);
    EXPECT_EQ(lines[at + 9], lines[at + 12 + 5]) << k;  // x2 == next x1
    EXPECT_EQ(lines[at + 11], lines[at + 12 + 7]) << k;  // y2 == next y1
  }
}

TEST(DxfWriter, EndsRightAfterTheLastMomentEntityWithoutShear) {
  WriterRun w;
  w.options.shearWanted = "N";
  w.write(&dxf::writeDrawing);
  const std::string file = w.files.content(dxfPath);
  // With the shear diagram off, the closing line of the moment diagram at x = 10 has to be the
  // last entity, with the usual end straight after it.
  const std::string end = entity("10", "50", "10", "53") + fileEnd;
  EXPECT_EQ(file.substr(file.size() - end.size()), end);
}

// The file goes out in pieces of the buffer's size, the last one shorter.
TEST(DxfWriter, WritesThroughItsBuffer) {
  WriterRun w;
  // Many hatched spans make a file of at least three writes, so full buffers can be told from the
  // shorter last one.
  testing::setManySpans(w.beam, 3, 12, 10);
  w.options.hatched = "S";
  w.options.lengthScale = 10;
  const DrawingResult result = w.write(&dxf::writeDrawing);
  const auto sizes = w.writeSizes(dxfPath);
  ASSERT_GE(sizes.size(), 3u);
  for (std::size_t k = 0; k + 1 < sizes.size(); ++k) EXPECT_EQ(sizes[k], dxf::writeBufferSize);
  EXPECT_LE(sizes.back(), dxf::writeBufferSize);
  EXPECT_GE(dxf::writeBufferSize, 65536u);  // no write of a few pages
  EXPECT_EQ(result.bytes, w.files.content(dxfPath).size());
}

TEST(DxfWriter, NamesTheFileAsTypedWithTheHostSeparator) {
  WriterRun w;
  // The typed name has a backslash and a space. The first must become the host's separator, the
  // second must survive, and the extension goes after the whole name.
  w.options.drawingName = "DATI\\trave 2";
  EXPECT_TRUE(w.write(&dxf::writeDrawing).complete);
  EXPECT_TRUE(w.files.exists(testing::inFolder("DATI", "trave 2.DXF")));
}

TEST(DxfWriter, SetsTheElapsedTime) {
  WriterRun w;
  // 3725.5 seconds are 1 hour, 2 minutes and 5.5 seconds, which round up to 01:02:06. The
  // impossible time set beforehand shows that the writer replaces it.
  w.clock = testing::TwoReadingClock(5000, 3725.5);
  w.run.elapsedText = "99:99:99";
  w.write(&dxf::writeDrawing);
  EXPECT_EQ(w.run.elapsedText, "01:02:06");
}

TEST(ElapsedTimeText, RoundsToTheNearestSecond) {
  // Rounding comes before the split into fields, so 59.5 carries into the minutes and 3599.5 into
  // the hours. Negative times give zero, and 360000 seconds, 100 hours, stop at the largest time
  // two digits can show.
  const std::pair<double, const char*> cases[] = {
      {0, "00:00:00"},       {0.49, "00:00:00"},      {0.5, "00:00:01"},    {59.5, "00:01:00"},
      {3599.5, "01:00:00"},  {86399, "23:59:59"},     {-3, "00:00:00"},     {360000, "99:59:59"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(elapsedTimeText(seconds), text) << seconds;
}

// A failing write is reported once; the rest of the drawing is abandoned,
// its temporary removed, and an old drawing of the name stays as it was.
// The same for a failing open or commit.
TEST(DxfWriter, ReportsAFailureOnceAndKeepsTheOldDrawing) {
  struct Case {
    const char* name;
    void (*inject)(testing::MemoryFileSystem&);
    platform::RuntimeError code;
    std::size_t writes;  // at most this many writes reach the file system
  };
  // The failing write counts towards the limit, hence 2 when the second one fails. A failed open
  // allows none. A commit fails after all the writes, so its 100 is only a loose bound.
  const Case cases[] = {
      {"second write", [](auto& fs) { fs.failWrite({2, code::diskFull, dxfPath}); }, code::diskFull, 2},
      {"every write from the second",
       [](auto& fs) { fs.failWrite({2, code::diskNotReady, dxfPath, true}); }, code::diskNotReady, 2},
      {"first write", [](auto& fs) { fs.failWrite({1, code::deviceIo, dxfPath, true}); }, code::deviceIo, 1},
      {"open", [](auto& fs) { fs.failOpen(dxfPath, code::pathNotFound); }, code::pathNotFound, 0},
      {"commit", [](auto& fs) { fs.failCommit(dxfPath, code::diskFull); }, code::diskFull, 100},
  };
  for (const auto& c : cases) {
    for (const bool old : {false, true}) {
      WriterRun w;
      testing::setManySpans(w.beam, 3, 12, 10);  // a file of several buffers
      w.options.hatched = "S";
      w.options.lengthScale = 10;
      if (old) w.files.files[dxfPath] = "OLD DRAWING";
      c.inject(w.files);
      const DrawingResult result = w.write(&dxf::writeDrawing);
      EXPECT_FALSE(result.complete) << c.name;
      // Comparing the whole list checks both the code and that it was reported just once, even
      // where every later write would fail as well.
      EXPECT_EQ(w.errors, std::vector<platform::RuntimeError>{c.code}) << c.name;
      // The name exists afterwards only if it did before, so a failed drawing leaves no partial
      // file under it.
      EXPECT_EQ(w.files.exists(dxfPath), old) << c.name;
      if (old) {
        EXPECT_EQ(w.files.content(dxfPath), "OLD DRAWING") << c.name;
      }
      EXPECT_TRUE(w.files.temporaries().empty()) << c.name;
      EXPECT_EQ(w.files.openFiles(), 0u) << c.name;
      EXPECT_LE(w.writeSizes(dxfPath).size(), c.writes) << c.name;  // nothing after the failure
      // The elapsed time is set on failure too.
      EXPECT_EQ(w.run.elapsedText, "00:00:02") << c.name;
    }
  }
}

TEST(DxfWriter, ReportsProgressAndGivesUpWhenTold) {
  WriterRun w;
  testing::setManySpans(w.beam, 3, 4, 10);
  w.options.lengthScale = 10;
  w.options.hatched = "S";
  testing::RecordingProgress progress;
  w.out.progress = &progress;
  DrawingResult result = w.write(&dxf::writeDrawing);
  const std::uint64_t total = planDrawing(w.beam, w.options).segments;
  ASSERT_TRUE(result.complete);
  // A report comes after every 4096 segments and none for the remainder: 10000 segments would give
  // two, at 4096 and 8192.
  ASSERT_EQ(progress.reports.size(), total / 4096);
  for (std::size_t k = 0; k < progress.reports.size(); ++k) {
    EXPECT_EQ(progress.reports[k].done, 4096 * (k + 1));
    EXPECT_EQ(progress.reports[k].total, total);
  }

  WriterRun given;
  testing::setManySpans(given.beam, 3, 4, 10);
  // The same beam and options as above, so the drawing is known to be long enough to reach the
  // second report.
  given.options = w.options;
  testing::RecordingProgress gaveUp;
  gaveUp.giveUpAt = 2;
  given.out.progress = &gaveUp;
  result = given.write(&dxf::writeDrawing);
  EXPECT_FALSE(result.complete);
  // Giving up at the second report stops the drawing at exactly 8192 segments. It counts as
  // incomplete but not as an error, and no file is left.
  EXPECT_EQ(result.segments, 2 * 4096u);
  EXPECT_EQ(gaveUp.reports.size(), 2u);
  EXPECT_TRUE(given.errors.empty());
  EXPECT_FALSE(given.files.exists(dxfPath));
}

// A file of the same name is emptied; a second drawing gives the same bytes.
TEST(DxfWriter, ReplacesAnOlderFileAndRepeatsItself) {
  WriterRun w;
  w.files.files[dxfPath] = std::string(100000, 'x');
  w.write(&dxf::writeDrawing);
  const std::string first = w.files.content(dxfPath);
  EXPECT_EQ(first.substr(0, fileStart.size()), fileStart);
  // This time the file being replaced is the first drawing itself, so equal bytes also show that
  // nothing was appended to it.
  w.write(&dxf::writeDrawing);
  EXPECT_EQ(w.files.content(dxfPath), first);
}

}  // namespace
}  // namespace travex
