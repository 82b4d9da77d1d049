// A drawing long on purpose: after a second the percentage done stands next
// to " Attendere Prego ", and Esc abandons the drawing without leaving it:
// an old drawing of the name stays byte for byte, and the next opening
// screen says the drawing was interrupted instead of its time.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "tests/e2e/program_run.h"
#include "tests/hardening/test_files.h"

namespace travex::e2e {
namespace {

struct LongDrawing : ProgramRun {};

bool isPercentage(const std::string& text) {
  if (text.size() != 4 || text[3] != '%') return false;
  for (int k = 0; k < 3; ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k])) && text[k] != ' ') return false;
  return std::isdigit(static_cast<unsigned char>(text[2]));
}

TEST_F(LongDrawing, ShowsHowFarItHasComeAndEscAbandonsIt) {
  // 19 spans of 1000 m x 57 conditions, sampled every centimetre: about a
  // hundred million segments, many seconds of work however fast the writer.
  const char* lengths[] = {"1000"};
  folder.write("GRANDE.cad", hardening::recordedBeamFile(hardening::largestBeam(lengths)));
  const std::string oldDxf = "an old drawing\r\n";
  folder.write("GRANDE.DXF", oldDxf);
  for (const char* binary : {TRAVEX_DXF_BINARY, TRAVEX_DXB_BINARY}) {
    SCOPED_TRACE(binary);
    const bool dxf = binary == std::string(TRAVEX_DXF_BINARY);
    ASSERT_TRUE(start(binary));
    enterEach({"S", "GRANDE"});
    typeThen("N", "PgDn");
    ASSERT_TRUE(shows(countsMark));
    t().sendKeys({"PgDn", "PgDn"});
    for (int condition = 1; condition <= maxConditions; ++condition) t().sendKey("PgDn");
    ASSERT_TRUE(shows(optionsMark));
    t().sendKey("PgDn");
    ASSERT_TRUE(t().waitForText(22, 31, " Attendere Prego ")) << t().dump();
    EXPECT_FALSE(isPercentage(t().text(22, 48, 51))) << "a percentage before the first second";
    ASSERT_TRUE(t().waitFor([&] { return isPercentage(t().text(22, 48, 51)); }, PtyTerminal::Duration{5000}))
        << t().dump();
    t().sendKey("Esc");
    ASSERT_TRUE(t().waitForText(20, 19, " Disegno interrotto: file non sostituito ")) << t().dump();
    EXPECT_EQ(t().text(20, 59, 64), "      ");
    // Black on light grey, as the elapsed time.
    EXPECT_EQ(t().cell(20, 40).foreground, t().cell(2, 40).foreground);
    EXPECT_EQ(t().cell(20, 40).background, t().cell(2, 40).background);
    EXPECT_NE(t().cell(20, 40).background, t().cell(1, 1).background);
    EXPECT_EQ(t().bells(), 0);
    if (dxf) {
      EXPECT_EQ(folder.read("GRANDE.DXF"), oldDxf) << "the old drawing stays as it was";
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder.path() / "GRANDE.DXB")) << "no drawing, not even the test's";
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    // The key after the line goes on as after the elapsed time; the next
    // drawing that completes shows its time again.
    t().sendKey("Enter");
    ASSERT_TRUE(t().waitForText(20, 19, std::string(46, ' '))) << t().dump();
    endWithEsc();
  }
}

// Esc pressed in the drawing's first moment is heard as well, in a drawing
// that ends well inside the quiet second (19 spans of 6 m x 57 conditions,
// some 70 MB, a few tenths of a second): the drawing is abandoned and the
// old one stays.
TEST_F(LongDrawing, EscInTheFirstMomentAbandonsItToo) {
  const char* lengths[] = {"6"};
  folder.write("GRANDE.cad", hardening::recordedBeamFile(hardening::largestBeam(lengths)));
  const std::string oldDrawing = "an old drawing\r\n";
  for (const char* binary : {TRAVEX_DXF_BINARY, TRAVEX_DXB_BINARY}) {
    SCOPED_TRACE(binary);
    const std::string drawing = binary == std::string(TRAVEX_DXF_BINARY) ? "GRANDE.DXF" : "GRANDE.DXB";
    folder.write(drawing, oldDrawing);
    ASSERT_TRUE(start(binary));
    enterEach({"S", "GRANDE"});
    typeThen("N", "PgDn");
    ASSERT_TRUE(shows(countsMark));
    t().sendKeys({"PgDn", "PgDn"});
    for (int condition = 1; condition <= maxConditions; ++condition) t().sendKey("PgDn");
    ASSERT_TRUE(shows(optionsMark));
    // PgDn and Esc at once: the Esc reaches the program as the drawing
    // starts, well inside its first second.
    t().sendKeys({"PgDn", "Esc"});
    ASSERT_TRUE(t().waitForText(20, 19, " Disegno interrotto: file non sostituito ")) << t().dump();
    EXPECT_FALSE(isPercentage(t().text(22, 48, 51))) << "no percentage: abandoned before one could show";
    EXPECT_EQ(folder.read(drawing), oldDrawing) << "the old drawing stays as it was";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    t().sendKey("Enter");
    ASSERT_TRUE(t().waitForText(20, 19, std::string(46, ' '))) << t().dump();
    endWithEsc();
  }
}

}  // namespace
}  // namespace travex::e2e
