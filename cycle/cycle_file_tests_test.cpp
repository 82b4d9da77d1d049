// The main cycle's file tests: which files each pass opens before it reads
// or writes anything, the messages of a failed test and where the run goes
// on, and errors while the files are really written.
#include <gtest/gtest.h>

#include <string>

#include "datafile/beam_file.h"
#include "tests/support/cycle_testing.h"
#include "tests/support/host_path.h"

namespace travex::testing {
namespace {

using namespace platform;
using Kind = FileEvent::Kind;

Script openingReading(std::string_view name) { return {"S", keyEnter, name, keyEnter, "N", keyPgDn}; }
Script openingRecording(std::string_view name) { return {"N", keyEnter, "S", keyEnter, name, keyPgDn}; }

// One span of 5 m, one load condition: Q 800, MS 0, MD -250; scales 1000
// and 50, the drawing PONTE1, shear wanted, axis distance 10, shear scale 500.
const std::string recordedBeam =
    " 1 ,1, 1 ,1, 5 ,5, 800 ,800, 0 ,0,-250 ,-250, 1000 ,1000, 50 ,50, 0 ,PONTE1,S, 10 ,10, 500 ,500,EOF";

struct CycleFiles : ::testing::Test, CycleRun {
  std::string message(int column, std::size_t length) const {
    return t.text(21, column, column + static_cast<int>(length) - 1);
  }
  bool promptShown() const { return t.row(23).find("Premi") != std::string::npos; }
};

TEST_F(CycleFiles, AMissingFileToReadIsReportedAndTheOpeningScreenComesBackOnItsName) {
  const Script keys = openingReading("MANCA");
  ASSERT_EQ(run(keys), End::waiting);  // at the continue prompt
  EXPECT_EQ(t.speaker.beeps, 1);
  EXPECT_EQ(message(31, 18), " File non trovato ");
  EXPECT_TRUE(promptShown());
  EXPECT_EQ(shownScreen(t), "opening");
  // Looked for as recorded, then as an old disk has it, in capitals.
  ASSERT_EQ(openedPaths(), (std::vector<std::string>{"MANCA.cad", "MANCA.CAD"}));
  EXPECT_EQ(files.events[0].mode, OpenMode::read);

  CycleRun after;
  ASSERT_EQ(after.run(join({keys, {keyEnter}})), End::waiting);
  EXPECT_EQ(shownScreen(after.t), "opening");
  EXPECT_EQ(after.cursor(), std::make_pair(12, 47));
  EXPECT_EQ(after.t.text(12, 47, 51), "MANCA");
  EXPECT_EQ(after.t.row(21), std::string(80, ' ')) << "the screen is drawn again";
  EXPECT_EQ(after.records->fileStage, fileStage::none);
  EXPECT_EQ(after.files.count(Kind::open), 2u) << "no second try before the screen is left";
}

TEST_F(CycleFiles, ARecordFileNotYetThereIsNoErrorAndIsWrittenBeforeTheDrawing) {
  ASSERT_EQ(run(join({openingRecording("NUOVA"), afterOpening})), End::waiting);
  EXPECT_EQ(t.speaker.beeps, 0);
  const std::vector<std::string> opened = openedPaths();
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], "NUOVA.cad");  // its test, for reading: not created
  EXPECT_EQ(files.events[0].result, platform::RuntimeError::fileNotFound);
  EXPECT_EQ(opened[1], "TRAVE.DXF");  // the drawing's test
  EXPECT_NE(opened[2].find("NUOVA"), std::string::npos);  // the recording (perhaps beside the file)
  EXPECT_EQ(opened[3], "TRAVE.DXF");  // the drawing
  const std::string recorded = files.content("NUOVA.cad");
  EXPECT_EQ(recorded.substr(0, 12), " 2 ,2, 2 ,2,");
  EXPECT_EQ(recorded.substr(recorded.size() - 4), ",EOF");
  EXPECT_FALSE(files.content("TRAVE.DXF").empty());
}

// The test of a DXB drawing opens it for binary reading and writing, which
// makes a missing file; the file the test made goes again with the test.
TEST_F(CycleFiles, TheDxbDrawingIsTestedByMakingItAndTheTestLeavesNoFile) {
  ASSERT_EQ(run(join({openingNN, afterOpening}), dxbEdition()), End::waiting);
  EXPECT_EQ(t.speaker.beeps, 0);
  ASSERT_GE(files.events.size(), 3u);
  EXPECT_EQ(files.events[0].path, "TRAVE.DXB");
  EXPECT_EQ(files.events[0].mode, OpenMode::testReadWrite);
  EXPECT_EQ(files.events[0].result, platform::RuntimeError::none);
  EXPECT_EQ(files.events[1].kind, Kind::close);
  EXPECT_EQ(files.events[2].kind, Kind::replace);
  EXPECT_EQ(files.content("TRAVE.DXB").substr(0, 15), "AutoCAD DXB 1.0");
}

// A failed test of a file: its message, and the screen and name the run
// goes back to.
struct FailedTest {
  const char* what;
  std::string path;
  platform::RuntimeError code;
  Script keys;
  int column;
  std::string text;
  const char* screen;
  std::pair<int, int> cursor;
};

TEST_F(CycleFiles, AFailedTestShowsItsMessageAndGoesBackToTheNameThatFailed) {
  const FailedTest cases[] = {
      {"record in a missing folder", testing::inFolder("DATI", "PONTE.cad"), platform::RuntimeError::pathNotFound,
       openingRecording("DATI\\PONTE"), 23, " Percorso di ricerca non trovato ", "opening", {16, 47}},
      {"read a folder", "PONTI.cad", platform::RuntimeError::pathFileAccess, openingReading("PONTI"), 14,
       " Errore di accesso al percorso di ricerca del file ", "opening", {12, 47}},
      {"drawing on a drive not ready", "TRAVE.DXF", platform::RuntimeError::diskNotReady,
       join({openingRecording("PONTE"), afterOpening}), 31, " Disco non pronto ", "options", {18, 29}},
      {"a bad drawing name", "TRAVE.DXF", platform::RuntimeError::badFileName, join({openingNN, afterOpening}), 27,
       " Nome di file non valido  ", "options", {18, 29}},
  };
  for (const FailedTest& c : cases) {
    SCOPED_TRACE(c.what);
    CycleRun failing;
    failing.files.failOpen(c.path, c.code);
    ASSERT_EQ(failing.run(c.keys), End::waiting);
    EXPECT_EQ(failing.t.speaker.beeps, 1);
    EXPECT_EQ(failing.t.text(21, c.column, c.column + static_cast<int>(c.text.size()) - 1), c.text);

    CycleRun after;
    after.files.failOpen(c.path, c.code);
    ASSERT_EQ(after.run(join({c.keys, {keyEnter}})), End::waiting);
    EXPECT_EQ(shownScreen(after.t), c.screen) << after.t.screen();
    EXPECT_EQ(after.cursor(), c.cursor);
    EXPECT_EQ(after.records->fileStage, fileStage::none);
    EXPECT_EQ(after.files.count(Kind::write), 0u) << "nothing recorded or drawn";
    EXPECT_TRUE(writerCalls.empty());
  }
}

TEST_F(CycleFiles, ADiskThatFillsWhileDrawingIsReportedOnceAndThePassEnds) {
  files.failWrite({1, platform::RuntimeError::diskFull, "TRAVE.DXF", true});
  const Script keys = join({openingNN, afterOpening});
  ASSERT_EQ(run(keys), End::waiting);
  EXPECT_EQ(t.speaker.beeps, 1);
  EXPECT_EQ(message(33, 13), " Disco pieno ");
  EXPECT_EQ(t.text(22, 31, 47), " Attendere Prego ");

  CycleRun after;
  after.files.failWrite({1, platform::RuntimeError::diskFull, "TRAVE.DXF", true});
  ASSERT_EQ(after.run(join({keys, {keyEnter}})), End::waiting);
  EXPECT_EQ(after.t.speaker.beeps, 1);
  EXPECT_EQ(shownScreen(after.t), "opening");
  EXPECT_FALSE(after.files.exists("TRAVE.DXF")) << "no drawing that looks finished";
  EXPECT_EQ(after.records->run.showElapsed, 1);
}

// A printed sheet past the A3 sheets anyone prints is not written: the
// drawing is, and the sheet is reported as a file that could not be written.
DrawingResult drawingWithASheetTooLarge(const Beam& beam, const DrawingOptions& options, RunState& run,
                                        DrawingOutput& out) {
  DrawingResult result = watchedWriter(beam, options, run, out);
  result.sheetWritten = false;
  result.sheetTooLarge = true;
  return result;
}

TEST_F(CycleFiles, ASheetTooLargeToPrintIsReportedAsNotWrittenAndThePassEnds) {
  Edition edition = watchedEdition();
  edition.writeDrawing = &drawingWithASheetTooLarge;
  const Script keys = join({openingNN, afterOpening});
  ASSERT_EQ(run(keys, edition), End::waiting);
  const std::string text = " Foglio PDF troppo grande, non scritto (oltre 400 fogli A3) ";
  EXPECT_EQ(t.speaker.beeps, 1);
  EXPECT_EQ(message((80 - static_cast<int>(text.size())) / 2, text.size()), text) << t.screen();
  EXPECT_TRUE(promptShown());

  CycleRun after;
  ASSERT_EQ(after.run(join({keys, {keyEnter}}), edition), End::waiting);
  EXPECT_EQ(after.t.speaker.beeps, 1);
  EXPECT_EQ(shownScreen(after.t), "opening");
  EXPECT_FALSE(after.files.content("TRAVE.DXF").empty()) << "the drawing itself is written";

  CycleRun written;  // a sheet that fits says nothing
  ASSERT_EQ(written.run(keys), End::waiting);
  EXPECT_EQ(written.t.speaker.beeps, 0);
  EXPECT_EQ(shownScreen(written.t), "opening");
}

TEST_F(CycleFiles, AFailedRecordingIsReportedKeepsTheOldFileAndTheDrawingFollows) {
  files.files["PONTE.cad"] = recordedBeam;
  files.failWrite({1, platform::RuntimeError::diskFull});  // the first write of the pass: the recording's
  ASSERT_EQ(run(join({openingRecording("PONTE"), afterOpening, {keyEnter}})), End::waiting);
  EXPECT_EQ(t.speaker.beeps, 1);
  EXPECT_EQ(files.content("PONTE.cad"), recordedBeam);
  EXPECT_EQ(writerCalls.size(), 1u);
  EXPECT_FALSE(files.content("TRAVE.DXF").empty());
  EXPECT_NE(t.row(20).find("Tempo Di Elaborazione"), std::string::npos) << t.screen();
}

// A data file that ends before its last field, or that is no data file at
// all, is reported as a failed test of the file to read is, and the opening
// screen comes back on its name; a reading that fails is reported and the
// pass goes on. Either way the beam stays as it was before the reading.
TEST_F(CycleFiles, ADataFileNotReadWholeIsReportedAndLeavesTheBeamAsItWas) {
  const struct {
    const char* what;
    std::string content;
    platform::RuntimeError readFault;
    int column;
    const char* text;
    const char* screenAfter;
  } cases[] = {
      {"cut short", recordedBeam.substr(0, recordedBeam.size() / 2), platform::RuntimeError::none, 29,
       " File dati incompleto ", "opening"},
      {"not a data file", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\r\n", platform::RuntimeError::none, 29,
       " File dati incompleto ", "opening"},
      {"a reading that fails", recordedBeam, platform::RuntimeError::diskNotReady, 31, " Disco non pronto ", "counts"},
  };
  // Counts 3 and 2 typed, back to the opening screen, then the file read.
  const Script keys = join({openingNN, {"3", keyEnter, "2", keyPgUp}, openingReading("PONTE")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CycleRun r;
    r.files.files["PONTE.cad"] = c.content;
    if (c.readFault != platform::RuntimeError::none) r.files.failRead("PONTE.cad", c.readFault);
    ASSERT_EQ(r.run(keys), End::waiting);
    EXPECT_EQ(r.t.speaker.beeps, 1);
    EXPECT_EQ(r.t.text(21, c.column, c.column + static_cast<int>(std::string(c.text).size()) - 1), c.text);
    EXPECT_NE(r.t.row(23).find("Premi"), std::string::npos) << r.t.screen();

    CycleRun after;
    after.files.files["PONTE.cad"] = c.content;
    if (c.readFault != platform::RuntimeError::none) after.files.failRead("PONTE.cad", c.readFault);
    ASSERT_EQ(after.run(join({keys, {keyEnter}})), End::waiting);
    EXPECT_EQ(shownScreen(after.t), c.screenAfter) << after.t.screen();
    if (std::string(c.screenAfter) == "opening") {
      EXPECT_EQ(after.cursor(), std::make_pair(12, 47));
      EXPECT_EQ(after.t.text(12, 47, 51), "PONTE");
      EXPECT_EQ(after.records->fileStage, fileStage::none);
    } else {
      EXPECT_EQ(after.t.text(14, 60, 61), "3\u2592");
    }
    const Beam& beam = after.records->beam;
    EXPECT_EQ(beam.spanCount, 3);
    EXPECT_EQ(beam.spanCountText, "3");
    EXPECT_EQ(beam.conditionCount, 2);
    EXPECT_EQ(after.records->options.drawingName, "") << "nothing of the file taken";
  }
}

// A load of eight characters, recorded by the DXB edition, read by the DXF
// edition whose fields are six wide: the field shows that the value does not
// fit, and walked through without a change it keeps its whole text and
// value, so that the file recorded again is the one read and the drawing is
// the drawing of what is recorded.
TEST_F(CycleFiles, AValueWiderThanItsFieldIsShownMarkedAndRecordedAndDrawnWhole) {
  std::string wide = recordedBeam;
  wide.replace(wide.find(" 800 ,800,"), 10, "-12345.6 ,-12345.6,");
  const Script opening = {"S", keyEnter, "PONTE", keyEnter, "S", keyEnter, "COPIA", keyPgDn};
  const Script walk = {keyPgDn, keyPgDn, keyEnter, keyEnter, keyEnter, keyEnter};
  CycleRun onLoads;
  onLoads.files.files["PONTE.cad"] = wide;
  ASSERT_EQ(onLoads.run(join({opening, walk})), End::waiting);
  ASSERT_EQ(shownScreen(onLoads.t), "loads");
  EXPECT_EQ(onLoads.t.text(5, 31, 36), "-1234\u00bb");

  files.files["PONTE.cad"] = wide;
  ASSERT_EQ(run(join({opening, walk, {keyPgDn, keyPgDn}})), End::waiting);
  EXPECT_EQ(t.speaker.beeps, 0);
  EXPECT_EQ(files.content("COPIA.cad"), wide);
  auto recorded = std::make_unique<Records>();
  readBeamFile("COPIA", recorded->beam, recorded->options, files,
               [](platform::RuntimeError code) { ADD_FAILURE() << code; });
  EXPECT_EQ(recorded->beam.q[1][1], -12345.6f);
  MemoryFileSystem direct;
  DrawingOutput out{direct, clock, [](platform::RuntimeError code) { ADD_FAILURE() << code; }, nullptr};
  dxf::writeDrawing(recorded->beam, recorded->options, recorded->run, out);
  EXPECT_EQ(files.content("PONTE1.DXF"), direct.content("PONTE1.DXF"));
}

TEST_F(CycleFiles, TheDataFileIsReadOnlyInAPassThatShowedTheOpeningScreen) {
  const struct {
    const char* what;
    Script keys;
    const char* screen;
    std::size_t opens;  // of PONTE.cad: a test and a read per pass, a test alone when skipped
  } cases[] = {
      {"first pass", openingReading("PONTE"), "counts", 2},
      {"PgUp on the counts, PgDn through the opening screen",
       join({openingReading("PONTE"), {"3", keyPgUp, keyPgDn}}), "counts", 4},
      {"PgUp on the span lengths", join({openingReading("PONTE"), {keyPgDn, "7", keyPgUp}}), "counts", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CycleRun r;
    r.files.files["PONTE.cad"] = recordedBeam;
    ASSERT_EQ(r.run(c.keys), End::waiting);
    EXPECT_EQ(shownScreen(r.t), c.screen);
    EXPECT_EQ(r.files.count(Kind::open, "PONTE.cad"), c.opens);
    EXPECT_EQ(r.t.speaker.beeps, 0);
    EXPECT_EQ(r.records->options.drawingName, "PONTE1");
    EXPECT_EQ(r.t.text(14, 60, 61), "1\u2592") << "the count as read, the typed 3 replaced";
  }
}

}  // namespace
}  // namespace travex::testing
