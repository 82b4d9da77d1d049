// A drawing long on purpose: after a second the percentage done stands next
// to " Attendere Prego ", and Esc abandons the drawing without leaving it.
#include <gtest/gtest.h>

#include <cctype>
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
  for (const char* binary : {TRAVEX_DXF_BINARY, TRAVEX_DXB_BINARY}) {
    SCOPED_TRACE(binary);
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
    ASSERT_TRUE(drawingDone());
    EXPECT_EQ(t().bells(), 0);
    EXPECT_TRUE(folder.read(std::string("GRANDE") + (binary == std::string(TRAVEX_DXF_BINARY) ? ".DXF" : ".DXB"))
                    .empty())
        << "the abandoned drawing is removed";
    t().sendKey("Enter");
    endWithEsc();
  }
}

}  // namespace
}  // namespace travex::e2e
