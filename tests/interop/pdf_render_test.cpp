// The printed sheet as poppler (poppler-utils) reads and renders it: the
// page size pdfinfo reports, and a known line measured in the pixels of the
// page rendered by pdftoppm at 254 dots per inch, 100 to the centimetre.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/dxf_writer.h"
#include "platform/real_file_system.h"
#include "tests/support/drawing_test_support.h"
#include "tests/support/temp_dir.h"

namespace travex {
namespace {

bool popplerAvailable() { return std::system("pdftoppm -v >/dev/null 2>&1 && pdfinfo -v >/dev/null 2>&1") == 0; }

#define REQUIRE_POPPLER() \
  if (!popplerAvailable()) GTEST_SKIP() << "pdftoppm and pdfinfo not found (Debian package poppler-utils)"

std::string output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
  ::pclose(pipe);
  return out;
}

// A grey picture from a binary PGM file.
struct Grey {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  bool dark(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] < 128; }
};

Grey readPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int most = 0;
  Grey g;
  in >> magic >> g.width >> g.height >> most;
  in.get();
  g.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  if (magic != "P5" || most != 255 || !in) g.width = g.height = 0;
  return g;
}

// The row with the most dark pixels, from its first dark pixel to its last:
// a line crossed by lighter curves (which break its run) is measured whole.
int widestRow(const Grey& g) {
  int most = 0, widest = 0;
  for (int y = 0; y < g.height; ++y) {
    int count = 0, first = -1, last = -1;
    for (int x = 0; x < g.width; ++x) {
      if (!g.dark(x, y)) continue;
      ++count;
      if (first < 0) first = x;
      last = x;
    }
    if (count > most) most = count, widest = last - first + 1;
  }
  return widest;
}

TEST(PdfRendered, ATenMetreSpanAtFiftyIsTwentyCentimetresOnTheRenderedPage) {
  REQUIRE_POPPLER();
  testing::TempDir dir;
  Beam beam;
  DrawingOptions options;
  testing::setWorkedExample(beam, options);
  beam.spanLength[1] = 10;
  options.shearWanted = "N";
  options.momentScale = 200;  // some 6.5 cm high: on A4, above the title block
  options.extras.pdf = true;
  options.drawingName = dir / "TAVOLA";
  platform::RealFileSystem files;
  testing::TwoReadingClock clock(0, 1);
  DrawingOutput out{files, clock, [](platform::RuntimeError) {}, nullptr};
  RunState run;
  ASSERT_TRUE(dxf::writeDrawing(beam, options, run, out).sheetWritten);

  const std::string pdf = dir / "TAVOLA.pdf";
  const std::string info = output("pdfinfo '" + pdf + "' 2>&1");
  EXPECT_NE(info.find("Page size:       841.89 x 595.276 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;

  // The moment axis, 10 m at 1:50 = 20 cm = 2000 pixels, is the longest
  // line of the page's upper left 24 x 13 cm inside the frame (the frame
  // left out, the title block's top line 18 cm long).
  ASSERT_EQ(std::system(("pdftoppm -r 254 -gray -x 110 -y 110 -W 2400 -H 1300 '" + pdf + "' '" + (dir / "page") +
                         "' >/dev/null 2>&1")
                            .c_str()),
            0);
  const Grey page = readPgm(dir / "page-1.pgm");
  ASSERT_GT(page.width, 0);
  // Round caps add half the line's width (0.25 mm, 1.25 pixels) at each end.
  EXPECT_NEAR(widestRow(page), 2000 + 2.5, 3);
}

}  // namespace
}  // namespace travex
