// The printed sheet read back by a PDF reader of the tests' own: its frame
// and objects, the sheet chosen, the lines in true scale, the title block,
// and the file replaced in one step.

#include "output/pdf_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "tests/support/drawing_test_support.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/pdf_reader.h"

namespace travex {
namespace {

using testing::PdfPage;
using testing::PdfReader;

constexpr double pointsPerCm = 72 / 2.54;

// A clock that knows the day.
class DatedClock : public platform::Clock {
 public:
  double now() override { return 0; }
  std::string dateText() override { return "26/12/2026"; }
};

// Spans of `length` metres, one condition each loaded alike.
void setBeam(Beam& beam, DrawingOptions& options, int spans, float length, float lengthScale) {
  testing::setManySpans(beam, spans, 2, length);
  options.lengthScale = lengthScale;
  options.lengthScaleText = std::to_string(static_cast<int>(lengthScale));
  options.momentScale = 1000;
  options.shearScale = 1000;
  options.axisDistance = 10;
  options.shearWanted = "S";
  options.hatched = "N";
  options.drawingName = "TAVOLA";
  options.extras.pdf = true;
}

struct DrawnSheet {
  DrawingResult drawing;
  std::string sheet;  // the PDF's bytes
};

DrawnSheet draw(const Beam& beam, const DrawingOptions& options, testing::MemoryFileSystem& files,
             DrawingWriter writer = &dxf::writeDrawing) {
  DatedClock clock;
  DrawingOutput out{files, clock, [](platform::RuntimeError) {}, nullptr};
  RunState run;
  DrawnSheet w;
  w.drawing = writer(beam, options, run, out);
  w.sheet = files.content("TAVOLA.pdf");
  return w;
}

// The longest black horizontal line of the page: the moment axis.
double axisLength(const PdfPage& page) {
  double longest = 0;
  for (const auto& s : page.segments)
    if (s.rgb == 0 && std::fabs(s.y1 - s.y2) < 1e-6 && s.width < 0.03 * pointsPerCm) longest = std::max(longest, s.length());
  return longest;
}

bool hasText(const PdfPage& page, const std::string& text) {
  return std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text == text; });
}

struct ScaleCase {
  const char* name;
  int spans;
  float length;       // m
  float lengthScale;  // 1 cm = scale cm
  double axisCm;      // on paper
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class SheetInTrueScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SheetInTrueScale, TheAxisIsAsLongOnPaperAsTheScaleMakesIt) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, GetParam().spans, GetParam().length, GetParam().lengthScale);
  testing::MemoryFileSystem files;
  const DrawnSheet w = draw(beam, options, files);
  ASSERT_TRUE(w.drawing.complete && w.drawing.sheetWritten);
  const PdfReader pdf(w.sheet);
  ASSERT_EQ(pdf.pages().size(), 1u);
  // cm x 72 / 2.54 points, to a hundredth of a millimetre.
  EXPECT_NEAR(axisLength(pdf.pages()[0]), GetParam().axisCm * pointsPerCm, 0.001 * pointsPerCm);
}

INSTANTIATE_TEST_SUITE_P(Beams, SheetInTrueScale,
                         ::testing::Values(ScaleCase{"TenMetresAtFifty", 1, 10, 50, 20},
                                           ScaleCase{"ThreeSpansOfSixAtHundred", 3, 6, 100, 18},
                                           ScaleCase{"FourAndAHalfAtTwentyFive", 1, 4.5f, 25, 18}),
                         [](const auto& test) { return std::string(test.param.name); });

struct PaperCase {
  const char* name;
  int spans;
  float length;
  float lengthScale;
  double widthCm, heightCm;  // of the sheet, landscape
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class SheetSize : public ::testing::TestWithParam<PaperCase> {};

TEST_P(SheetSize, IsTheSmallestIsoSheetThatHoldsTheDrawing) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, GetParam().spans, GetParam().length, GetParam().lengthScale);
  options.shearWanted = "N";
  options.momentScale = 5000;
  testing::MemoryFileSystem files;
  const PdfReader pdf(draw(beam, options, files).sheet);
  ASSERT_EQ(pdf.pages().size(), 1u);
  EXPECT_NEAR(pdf.pages()[0].width, GetParam().widthCm * pointsPerCm, 0.01);
  EXPECT_NEAR(pdf.pages()[0].height, GetParam().heightCm * pointsPerCm, 0.01);
}

// Moments of at most some 13,000 kgm at 1 cm = 5000 kgm: the drawing is
// less than 4 cm high and as wide as the beam at 1:50, which decides the
// sheet: inside its frame and 1 cm of clearance A4 holds 26.7 cm of it, A3
// 39, A2 56.4, A1 81.1 and A0 115.9.
INSTANTIATE_TEST_SUITE_P(Beams, SheetSize,
                         ::testing::Values(PaperCase{"A4", 1, 10, 50, 29.7, 21},
                                           PaperCase{"A3", 2, 8, 50, 42, 29.7},
                                           PaperCase{"A2", 5, 5, 50, 59.4, 42},
                                           PaperCase{"A1", 4, 10, 50, 84.1, 59.4},
                                           PaperCase{"A0", 5, 10, 50, 118.9, 84.1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SheetOnA3, ALargerDrawingGoesOnNumberedA3SheetsThatOverlap) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, 8, 10, 50);  // 160 cm of beam
  testing::MemoryFileSystem files;
  const PdfReader pdf(draw(beam, options, files).sheet);
  ASSERT_GT(pdf.pages().size(), 1u);
  const std::size_t n = pdf.pages().size();
  for (std::size_t k = 0; k < n; ++k) {
    const PdfPage& page = pdf.pages()[k];
    EXPECT_NEAR(page.width, 42 * pointsPerCm, 0.01);
    EXPECT_NEAR(page.height, 29.7 * pointsPerCm, 0.01);
    const std::string number = "Foglio " + std::to_string(k + 1) + " di " + std::to_string(n);
    EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(),
                            [&](const auto& t) { return t.text.rfind(number + " ", 0) == 0; }))
        << number;
  }
  // 160 cm of beam and the title block beside or under it: five columns of
  // 40 cm that overlap by 1 cm hold up to 196 cm.
  EXPECT_NE(pdf.pages()[0].texts.back().text.find("colonna 1 di 5"), std::string::npos)
      << pdf.pages()[0].texts.back().text;
}

TEST(SheetTitleBlock, NamesTheDrawingTheDateTheScalesTheUnitsAndTheConditions) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, 1, 5, 50);
  options.drawingName = "DATI\\TAVOLA";
  options.loadedSpans = {"", "1", ""};  // condition 1 arranged in this run, loading span 1
  testing::MemoryFileSystem files;
  DatedClock clock;
  DrawingOutput out{files, clock, [](platform::RuntimeError) {}, nullptr};
  RunState run;
  ASSERT_TRUE(dxf::writeDrawing(beam, options, run, out).sheetWritten);
  const PdfReader pdf(files.content(platform::hostPath("DATI\\TAVOLA.pdf")));
  const PdfPage& page = pdf.pages().at(0);
  for (const char* text : {"TAVOLA", "Data: 26/12/2026", "Scala Momento: 1 cm = 1000 Kgm",
                           "Scala Taglio: 1 cm = 1000 Kg", "Scala Lunghezze: 1 cm = 50 cm (1:50)",
                           "Unit\xE0: Kgm, Kg, Kg/ml, mt", "Campate: 1", "Condizioni di carico: 2", "cc 1: campate caricate 1", "cc 2",
                           "5 cm sul foglio = 2,50 mt di trave"}) {
    EXPECT_TRUE(hasText(page, text)) << text;
  }
  // The scale bar: five blocks of 1 cm.
  const double bar = pointsPerCm;
  EXPECT_GE(std::count_if(page.segments.begin(), page.segments.end(),
                          [&](const auto& s) { return std::fabs(s.length() - bar) < 0.01 && s.y1 == s.y2; }),
            10);
}

TEST(SheetFile, AFailedWriteLeavesTheOldSheetAndTheDrawingWhole) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, 1, 5, 50);
  testing::MemoryFileSystem files;
  files.files[platform::hostPath("TAVOLA.pdf")] = "old";
  files.failWrite({1, platform::RuntimeError::diskFull, platform::hostPath("TAVOLA.pdf")});
  const DrawnSheet w = draw(beam, options, files);
  EXPECT_TRUE(w.drawing.complete);
  EXPECT_FALSE(w.drawing.sheetWritten);
  EXPECT_EQ(files.content(platform::hostPath("TAVOLA.pdf")), "old");
  EXPECT_TRUE(files.temporaries().empty());
}

TEST(SheetFile, TheDxbEditionWritesTheSameSheetOfLines) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, 2, 5, 50);
  testing::MemoryFileSystem dxfFiles, dxbFiles;
  const DrawnSheet fromDxf = draw(beam, options, dxfFiles);
  const DrawnSheet fromDxb = draw(beam, options, dxbFiles, &dxb::writeDrawing);
  ASSERT_TRUE(fromDxb.drawing.sheetWritten);
  const PdfReader a(fromDxf.sheet), b(fromDxb.sheet);
  EXPECT_NEAR(axisLength(a.pages().at(0)), axisLength(b.pages().at(0)), 0.01);
}

TEST(SheetFile, WithoutThePdfOptionNoSheetIsWritten) {
  Beam beam;
  DrawingOptions options;
  setBeam(beam, options, 1, 5, 50);
  options.extras.pdf = false;
  testing::MemoryFileSystem files;
  draw(beam, options, files);
  EXPECT_FALSE(files.exists(platform::hostPath("TAVOLA.pdf")));
}

}  // namespace
}  // namespace travex
