// The beam data file end to end: recorded in one run and read back in the
// next, a missing file to read, a file cut short.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_run.h"

namespace travex::e2e {
namespace {

// The folder lasts for the whole test while start() puts a new terminal in place of the last, so a
// second run finds the files of the first.
struct RecordedBeam : ProgramRun {
  // One run of travex-dxf: the typical pass recorded as PONTE, then Esc.
  ::testing::AssertionResult recordTypicalBeam() {
    // A failed step is returned, not asserted here: a fatal assertion would leave only this
    // helper, while ASSERT_TRUE on the result ends the test.
    if (auto started = start(TRAVEX_DXF_BINARY); !started) return started;
    auto typed = typicalPass([this] {
      enterEach({"N", "S"});
      typeThen("PONTE", "PgDn");
    });
    if (!typed) return typed;
    if (auto done = drawingDone(); !done) return done;
    t().sendKey("Enter");
    endWithEsc();
    return ::testing::AssertionSuccess();
  }
  // Answers the opening screen with S to read, the name, then N to recording, so the file read is
  // not written again.
  void answerReadFrom(const char* name) {
    enterEach({"S", name});
    typeThen("N", "PgDn");
  }
};

TEST_F(RecordedBeam, ABeamRecordedInOneRunIsReadBackInTheNextForTheSameDrawing) {
  ASSERT_TRUE(recordTypicalBeam());
  const std::string recorded = folder.read("PONTE.cad");
  ASSERT_EQ(recorded.substr(recorded.size() - 4), ",EOF");
  const std::string drawn = folder.read("TRAVE.DXF");
  ASSERT_FALSE(drawn.empty());
  // Removed so that the comparison below can be met only by a drawing the second run makes.
  std::filesystem::remove(folder.path() / "TRAVE.DXF");

  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  answerReadFrom("PONTE");
  ASSERT_TRUE(shows(countsMark));
  EXPECT_EQ(t().text(14, 60, 60), "2") << t().dump();
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(lengthsMark));
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(loadsMark));
  // Row 6 is span 2, whose Q was typed as 150 in the first run; this run types no values, so it
  // comes from the file.
  EXPECT_EQ(t().text(6, 31, 33), "150") << t().dump();
  t().sendKey("PgDn");
  ASSERT_TRUE(shows(optionsMark));
  EXPECT_EQ(t().text(18, 29, 33), "TRAVE") << t().dump();
  t().sendKey("PgDn");
  ASSERT_TRUE(drawingDone());
  EXPECT_EQ(folder.read("TRAVE.DXF"), drawn);
  EXPECT_EQ(folder.read("PONTE.cad"), recorded) << "read, not recorded again";
  t().sendKey("Enter");
  endWithEsc();
}

// "/" separates folders in a typed name as "\\" does, on every system.
TEST_F(RecordedBeam, ASlashInATypedNameNamesAFolder) {
  std::filesystem::create_directory(folder.path() / "DATI");
  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  auto typed = typicalPass([this] {
    enterEach({"N", "S"});
    typeThen("DATI/PONTE", "PgDn");
  });
  ASSERT_TRUE(typed);
  ASSERT_TRUE(drawingDone());
  EXPECT_EQ(t().bells(), 0) << "no character of the name refused";
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "DATI" / "PONTE.cad"));
  t().sendKey("Enter");
  endWithEsc();
}

TEST_F(RecordedBeam, AMissingFileToReadIsReportedAndItsNameTypedAgain) {
  ASSERT_TRUE(start(TRAVEX_DXB_BINARY));
  answerReadFrom("MANCA");
  ASSERT_TRUE(t().waitForText(21, 31, " File non trovato ")) << t().dump();
  EXPECT_EQ(t().bells(), 1);
  t().sendKey("Enter");
  // The opening mark on row 10 would not tell whether the message on row 21 is gone, so the blank
  // row is awaited first.
  ASSERT_TRUE(t().waitFor([&] { return t().row(21) == std::string(80, ' '); })) << t().dump();
  ASSERT_TRUE(shows(openingMark));
  // The cursor is back at the start of the name field, which still holds the refused name.
  EXPECT_EQ(t().cursorRow(), 12);
  EXPECT_EQ(t().cursorColumn(), 47);
  EXPECT_EQ(t().text(12, 47, 51), "MANCA");
  endWithEsc();
}

TEST_F(RecordedBeam, AFileCutShortIsReportedAndTheBeamTypedSoFarIsKept) {
  ASSERT_TRUE(recordTypicalBeam());
  const std::string recorded = folder.read("PONTE.cad");
  // The first half lacks the ",EOF" that ends a whole recording.
  folder.write("CORTO.cad", recorded.substr(0, recorded.size() / 2));

  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  answerNo();
  ASSERT_TRUE(shows(countsMark));
  // 3 spans and 4 conditions differ from the 2 and 1 in the recorded file, so the counts shown at
  // the end tell which beam is held.
  enterEach({"3"});
  typeThen("4", "PgUp");
  ASSERT_TRUE(shows(openingMark));
  answerReadFrom("CORTO");
  ASSERT_TRUE(t().waitForText(21, 29, " File dati incompleto ")) << t().dump();
  EXPECT_EQ(t().bells(), 1);
  EXPECT_TRUE(t().waitForText(23, 27, " Premi ")) << t().dump();
  t().sendKey("Enter");
  ASSERT_TRUE(t().waitFor([&] { return t().row(21) == std::string(80, ' '); })) << t().dump();
  ASSERT_TRUE(shows(openingMark));
  EXPECT_EQ(t().cursorRow(), 12);
  EXPECT_EQ(t().cursorColumn(), 47);
  EXPECT_EQ(t().text(12, 47, 51), "CORTO");
  // Not read after all: the counts typed before are there.
  t().sendKey("Up");
  // Up has left the name for the question above it, where N takes the place of S, so PgDn goes on
  // without reading.
  t().type("N");
  t().sendKeys({"Enter", "PgDn"});
  ASSERT_TRUE(shows(countsMark));
  EXPECT_EQ(t().text(14, 60, 60), "3") << t().dump();
  EXPECT_EQ(t().text(16, 60, 60), "4") << t().dump();
  endWithEsc();
}

}  // namespace
}  // namespace travex::e2e
