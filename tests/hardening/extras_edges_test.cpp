// The drawing's extras at the edges of what the records can hold: loads and
// moments near the single's limit, spans of a micrometre and of kilometres,
// negative lengths and scales, every load zero, conditions all alike. Each
// drawing ends whole, in both editions, and no number on it or in its
// picture is infinite or not a number; one whose coordinates would pass the
// largest the writers write exactly is refused whole, before anything is
// written, never drawn with parts left out.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "tests/hardening/watchdog.h"
#include "tests/support/drawing_test_support.h"

namespace travex::hardening {
namespace {

struct EdgeCase {
  const char* name;
  float length, q, ms, md, lengthScale, momentScale;
  bool drawn = true;  // false: past the largest coordinate, refused
};

constexpr float big = std::numeric_limits<float>::max() / 4;

const EdgeCase edgeCases[] = {
    {"every load zero", 5, 0, 0, 0, 50, 100},
    {"loads near the single's limit", 5, big, -big, big, 50, 100, false},
    {"moments near the limit, tiny scale", 5, 1e30f, -1e30f, -1e30f, 50, 1e-30f, false},
    {"moments of 1E+30 at scale 1", 5, 1e30f, -1e30f, -1e30f, 50, 1},
    {"a span of a micrometre", 1e-6f, 1000, -10, -20, 1, 100},
    {"a span of two kilometres", 2000, 10, 0, -5000, 1000, 100},
    {"a negative length", -5, 100, -200, -300, 50, 100},
    {"negative scales", 5, 100, -200, -300, -50, -100},
    {"values of a trillion", 50, 1e12f, -1e12f, 1e12f, 100, 1e9f},
};

// No "nan" or "inf" standing as a word of its own ("dominant" holds one),
// and no "?" that the number text writes for a value it cannot.
bool holdsNoBadNumber(const std::string& bytes) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t k = 0; k + 3 <= bytes.size(); ++k) {
    const char a = lower(bytes[k]), b = lower(bytes[k + 1]), c = lower(bytes[k + 2]);
    const bool word = (a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f');
    if (word && (k == 0 || !(lower(bytes[k - 1]) >= 'a' && lower(bytes[k - 1]) <= 'z'))) return false;
  }
  return bytes.find(">?") == std::string::npos && bytes.find("\n? ") == std::string::npos;
}

TEST(ExtrasAtTheEdges, EveryDrawingEndsWholeWithFiniteNumbers) {
  for (const EdgeCase& c : edgeCases) {
    for (DrawingWriter writer : {&dxf::writeDrawing, &dxb::writeDrawing}) {
      const bool dxf = writer == &dxf::writeDrawing;
      SCOPED_TRACE(std::string(c.name) + (dxf ? " (DXF)" : " (DXB)"));
      Watchdog watchdog(std::string("extras, ") + c.name, std::chrono::seconds(60));
      testing::WriterRun run;
      Beam& b = run.beam;
      DrawingOptions& o = run.options;
      b.spanCount = 2;
      b.conditionCount = 3;
      for (int i = 1; i <= 2; ++i) {
        b.spanLength[i] = c.length;
        for (int j = 1; j <= 3; ++j) {
          b.q[i][j] = c.q;
          b.ms[i][j] = j == 3 ? -c.ms : c.ms;
          b.md[i][j] = c.md;
        }
      }
      o.lengthScale = c.lengthScale;
      o.momentScale = c.momentScale;
      o.shearScale = c.momentScale;
      o.hatched = "S";
      o.extras = {dxf, true, true, true};
      const DrawingResult result = run.write(writer);
      EXPECT_EQ(result.complete, c.drawn);
      EXPECT_TRUE(run.errors.empty());
      if (!c.drawn) {
        EXPECT_TRUE(run.files.events.empty()) << "nothing opened, nothing written";
        continue;
      }
      const std::string drawing = run.files.content(dxf ? "PONTE.DXF" : "PONTE.DXB");
      const std::string picture = run.files.content("PONTE.svg");
      ASSERT_FALSE(drawing.empty());
      EXPECT_EQ(picture.substr(picture.size() - 7), "</svg>\n");
      EXPECT_TRUE(holdsNoBadNumber(picture));
      if (dxf) {
        EXPECT_TRUE(holdsNoBadNumber(drawing));
        EXPECT_EQ(drawing.substr(drawing.size() - 5), "EOF\r\n");
      }
    }
  }
}

}  // namespace
}  // namespace travex::hardening
