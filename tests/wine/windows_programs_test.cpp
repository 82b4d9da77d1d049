// The Windows programs end to end: travex-dxf.exe and travex-dxb.exe run
// under Wine in a pseudo-terminal shown by libvterm, typed at as a user
// types, their drawings compared byte for byte with the drawing library
// called directly (the bytes of the Linux programs).
//
// Wine shows a Win32 console program in the terminal it starts from and
// turns the terminal's keys into console input records. Where its console
// differs from a real Windows console these tests keep to what both share:
// Wine does not draw the user's screen buffer again when the program gives
// it back (the program's own screen is left blank instead), nor does it
// pass the cursor's size on to the terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/beam_file.h"
#include "platform/system_clock.h"
#include "tests/e2e/program_run.h"

namespace travex::e2e {
namespace {

const char* const dxfExe = TRAVEX_WINDOWS_DXF;
const char* const dxbExe = TRAVEX_WINDOWS_DXB;

testing::PtyOptions wineOptions(const std::string& folder, std::vector<std::string> args) {
  testing::PtyOptions options;
  options.workingDirectory = folder;
  options.args = std::move(args);
  options.environment = {std::string("WINEPREFIX=") + TRAVEX_WINEPREFIX, "WINEDEBUG=-all"};
  return options;
}

struct WindowsProgram : ProgramRun {
  // Starts a Windows program under Wine in the test's folder and waits for
  // its opening screen (the first start in a new Wine prefix makes it).
  ::testing::AssertionResult start(const char* exe) {
    terminal = std::make_unique<PtyTerminal>(TRAVEX_WINE, wineOptions(folder.path().string(), {exe}));
    // Typing waits until Wine's console has switched the terminal's echo
    // off, a moment after the program set its input mode.
    if (t().waitForText(openingMark.row, openingMark.column, openingMark.text, std::chrono::seconds(30)) &&
        t().waitFor([this] { return !t().echoing(); })) {
      t().pump();
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no opening screen\n" << t().dump();
  }
  // A batch run: its exit status, the terminal holding what it wrote.
  int batch(std::vector<std::string> args) {
    terminal = std::make_unique<PtyTerminal>(TRAVEX_WINE, wineOptions(folder.path().string(), std::move(args)));
    return t().waitExit(std::chrono::seconds(30));
  }
};

struct Edition {
  const char* name;
  const char* exe;
  DrawingWriter writer;
  const char* drawing;
};
const Edition editions[] = {
    {"dxf", dxfExe, &dxf::writeDrawing, "TRAVE.DXF"},
    {"dxb", dxbExe, &dxb::writeDrawing, "TRAVE.DXB"},
};

struct EachEdition : WindowsProgram, ::testing::WithParamInterface<Edition> {};

TEST_P(EachEdition, TheTypicalPassDrawsTheSameBytesAsOnLinuxAndEscGivesTheConsoleBack) {
  const Edition& e = GetParam();
  ASSERT_TRUE(start(e.exe));
  EXPECT_EQ(t().cell(10, 5).background, 7) << "black on light grey\n" << t().dump();
  EXPECT_EQ(t().cell(1, 1).background, 4) << "the screen colours: blue";
  ASSERT_TRUE(typicalPass([this] { answerNo(); }));
  ASSERT_TRUE(drawingDone());
  EXPECT_EQ(folder.read(e.drawing), expectedDrawing(e.writer, e.drawing));
  t().sendKey("Enter");
  ASSERT_TRUE(shows(openingMark));
  endWithEsc();
  // (Wine's console may draw the last of it just after the program ended.)
  EXPECT_TRUE(t().waitFor([&] { return t().row(1) == std::string(80, ' '); })) << "the program's screen is gone\n"
                                                                               << t().dump();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, EachEdition, ::testing::ValuesIn(editions),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowsProgram, PgUpGoesBackWithTheValuesKeptAndF1ShowsTheHelpAndClosesIt) {
  ASSERT_TRUE(start(dxfExe));
  answerNo();
  ASSERT_TRUE(shows(countsMark));
  enterEach({"2"});
  typeThen("1", "PgDn");
  ASSERT_TRUE(shows(lengthsMark));
  t().sendKey("PgUp");
  ASSERT_TRUE(shows(countsMark));
  EXPECT_EQ(t().text(14, 60, 60), "2") << t().dump();

  const std::string before = t().screen();
  t().sendKey("F1");
  ASSERT_TRUE(t().waitForScreenText(" Help ")) << t().dump();
  EXPECT_TRUE(t().waitForScreenText("TRAVEX.EXE")) << t().dump();
  t().sendKey("F1");
  ASSERT_TRUE(t().waitFor([&] { return t().screen() == before; })) << t().dump();
  endWithEsc();
}

TEST_F(WindowsProgram, RefusedKeysSoundTheToneWithoutHoldingUpTheKeysAfterThem) {
  ASSERT_TRUE(start(dxfExe));
  answerNo();
  ASSERT_TRUE(shows(countsMark));
  // A pasted burst of letters the count field refuses, then F1: the help
  // comes at once, not after a hundred tones. The tone sounds off the main
  // flow, and tones asked for while one sounds make one more, not a queue
  // (Wine's Beep rings the terminal's bell).
  t().send(std::string(100, 'x'));
  t().sendKey("F1");
  ASSERT_TRUE(t().waitForScreenText("interfacciabile con AUTOCAD")) << t().dump();
  EXPECT_TRUE(t().waitFor([&] { return t().bells() >= 1; })) << "no tone";
  t().sendKey("F1");
  t().type("7");
  ASSERT_TRUE(t().waitForText(14, 60, "7")) << t().dump();
  endWithEsc();
}

// Ctrl-C reaches the program's console-control handler (Ctrl-Break, the
// window closed and logging off take the same way; a terminal cannot send
// them to Wine).
TEST_F(WindowsProgram, CtrlCEndsTheProgramAndGivesTheConsoleBack) {
  ASSERT_TRUE(start(dxbExe));
  t().type("S");
  t().send("\x03");
  EXPECT_EQ(t().waitExit(std::chrono::seconds(10)), 130) << "the documented status of a program stopped so";
  EXPECT_TRUE(t().waitFor([&] { return t().screen().find_first_not_of(" \n") == std::string::npos; })) << t().dump();
  EXPECT_TRUE(t().cursorVisible());
}

TEST_F(WindowsProgram, FileErrorsShowTheirMessagesAndTheRunGoesOn) {
  // File not found (53): a data file to read that is not there.
  ASSERT_TRUE(start(dxbExe));
  enterEach({"S", "MANCA"});
  typeThen("N", "PgDn");
  ASSERT_TRUE(t().waitForText(21, 31, " File non trovato ")) << t().dump();
  t().sendKey("Enter");
  ASSERT_TRUE(shows(openingMark));
  EXPECT_EQ(t().text(12, 47, 51), "MANCA");
  EXPECT_EQ(t().cursorRow(), 12);
  endWithEsc();

  // Path not found (76): recording into a folder that does not exist.
  ASSERT_TRUE(start(dxfExe));
  enterEach({"N", "S"});
  typeThen("NESSUNA\\PONTE", "PgDn");
  ASSERT_TRUE(t().waitForScreenText(" Percorso di ricerca non trovato ")) << t().dump();
  t().sendKey("Enter");
  ASSERT_TRUE(shows(openingMark));
  EXPECT_EQ(t().cursorRow(), 16);
  endWithEsc();

  // Bad file name (64): recording into a device's name, never opened.
  ASSERT_TRUE(start(dxfExe));
  enterEach({"N", "S"});
  typeThen("NUL", "PgDn");
  ASSERT_TRUE(t().waitForScreenText(" Nome di file non valido ")) << t().dump();
  t().sendKey("Enter");
  ASSERT_TRUE(shows(openingMark));
  EXPECT_EQ(t().cursorRow(), 16);
  endWithEsc();

  // Path/File access error (75): the drawing's name is taken by a folder.
  std::filesystem::create_directory(folder.path() / "TRAVE.DXB");
  ASSERT_TRUE(start(dxbExe));
  ASSERT_TRUE(typicalPass([this] { answerNo(); }));
  ASSERT_TRUE(t().waitForScreenText(" Errore di accesso al percorso di ricerca del file ")) << t().dump();
  t().sendKey("Enter");
  ASSERT_TRUE(shows(optionsMark));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "TRAVE.DXB"));
  endWithEsc();
}

// Data files recorded by the program's own writer, in a folder of their own.
void recordBeams(const testing::TempDir& folder, const std::vector<std::string>& names) {
  auto r = std::make_unique<Records>();
  setTypical(*r);
  testing::MemoryFileSystem files;
  int n = 0;
  for (const std::string& name : names) {
    r->options.drawingName = "DIS" + std::to_string(++n);
    r->beam.qText[1][1] = std::to_string(100 * n);
    r->beam.q[1][1] = static_cast<float>(100 * n);
    writeBeamFile(name, r->beam, r->options, files,
                  [](platform::RuntimeError code) { ADD_FAILURE() << "file error " << code; });
    folder.write(name + ".cad", files.content(name + ".cad"));
  }
}

TEST_F(WindowsProgram, BatchDrawsEveryDataFileAWildcardNamesWithTheSameBytesAsOnLinux) {
  recordBeams(folder, {"A", "B", "più"});
  ASSERT_EQ(batch({dxfExe, "*.cad"}), 0) << t().dump();
  EXPECT_TRUE(t().waitForScreenText("più.cad: DIS3.DXF scritto")) << "accents shown whole\n" << t().dump();
  EXPECT_TRUE(t().waitForScreenText("A.cad: DIS1.DXF scritto")) << t().dump();

  // The same beams drawn by the drawing library on Linux.
  auto r = std::make_unique<Records>();
  testing::MemoryFileSystem files;
  testing::ManualClock clock;
  for (const std::string name : {"A", "B", "più"}) {
    files.files[name + ".cad"] = folder.read(name + ".cad");
    readBeamFile(name, r->beam, r->options, files,
                 [](platform::RuntimeError code) { ADD_FAILURE() << "file error " << code; });
    r->options.hatched = "S";
    DrawingOutput out{files, clock, [](platform::RuntimeError code) { ADD_FAILURE() << "file error " << code; },
                      nullptr};
    dxf::writeDrawing(r->beam, r->options, r->run, out);
    const std::string drawing = r->options.drawingName + ".DXF";
    EXPECT_EQ(folder.read(drawing), files.content(drawing)) << drawing;
  }

  // A drawing named with a drive and Windows separators lands there (Wine's
  // drive Z: is the Linux root).
  std::filesystem::create_directory(folder.path() / "TAVOLE");
  std::string windowsFolder = "Z:" + folder.path().string();
  for (char& c : windowsFolder) c = c == '/' ? '\\' : c;
  ASSERT_EQ(batch({dxbExe, "--no-hatch", "-o", windowsFolder + "\\TAVOLE\\UNO", "B.cad"}), 0) << t().dump();
  EXPECT_NE(folder.read("TAVOLE/UNO.DXB"), "");
  EXPECT_EQ(batch({dxbExe, "MANCA.cad", "A.cad"}), 1) << t().dump();
  EXPECT_TRUE(t().waitForScreenText("MANCA.cad: File non trovato")) << t().dump();
  EXPECT_EQ(batch({dxfExe, "*.xyz"}), 1) << "a pattern that matches nothing\n" << t().dump();
  EXPECT_TRUE(t().waitForScreenText("travex-dxf: nessun file corrisponde a *.xyz")) << t().dump();
  EXPECT_EQ(batch({dxfExe, "--version"}), 0);
  EXPECT_TRUE(t().waitForScreenText("travex-dxf ")) << t().dump();
  EXPECT_EQ(batch({dxfExe, "--sconosciuta"}), 2);
}

// A run killed while it draws (nothing of it runs: no handler, no
// tidying) leaves its temporary; the next run that draws that name removes
// it, since no running program holds it any more.
TEST_F(WindowsProgram, ATemporaryLeftByAKilledRunIsSweptByTheNextRunOfItsName) {
  auto r = std::make_unique<Records>();
  setTypical(*r);
  Beam& b = r->beam;
  b.spanCount = 19, b.spanCountText = "19";
  b.conditionCount = 57, b.conditionCountText = "57";
  for (int i = 1; i <= maxSpans; ++i) {
    b.spanLength[i] = 6, b.spanLengthText[i] = "6";
    for (int k = 1; k <= maxConditions; ++k) {
      b.q[i][k] = 800, b.qText[i][k] = "800";
      b.ms[i][k] = b.md[i][k] = -250, b.msText[i][k] = b.mdText[i][k] = "-250";
    }
  }
  r->options.lengthScale = 10, r->options.lengthScaleText = "10";
  r->options.drawingName = "GRANDE";
  testing::MemoryFileSystem files;
  writeBeamFile("GRANDE", r->beam, r->options, files, [](platform::RuntimeError code) { FAIL() << code; });
  folder.write("GRANDE.cad", files.content("GRANDE.cad"));

  terminal = std::make_unique<PtyTerminal>(TRAVEX_WINE, wineOptions(folder.path().string(), {dxfExe, "GRANDE.cad"}));
  bool drawing = false;
  for (int k = 0; k < 30000 && !drawing; ++k) {
    for (const std::string& name : folder.temporaries()) {
      std::error_code ignored;
      drawing = drawing || std::filesystem::file_size(folder.path() / name, ignored) > 0;
    }
    if (!drawing) ::usleep(1000);
  }
  ASSERT_TRUE(drawing) << "the run was not caught while drawing\n" << t().dump();
  t().signal(SIGKILL);
  t().waitExit(std::chrono::seconds(10));
  ASSERT_EQ(folder.temporaries().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "GRANDE.DXF"));
  EXPECT_EQ(batch({dxfExe, "GRANDE.cad"}), 0) << t().dump();
  EXPECT_TRUE(folder.temporaries().empty());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "GRANDE.DXF"));
}

TEST_F(WindowsProgram, ThePrintedSheetHasTheSameBytesAsOnLinux) {
  recordBeams(folder, {"A"});
  ASSERT_EQ(batch({dxfExe, "--pdf", "--valori", "--strati", "--inviluppo", "A.cad"}), 0) << t().dump();
  EXPECT_TRUE(t().waitForScreenText("DIS1.pdf scritto")) << t().dump();

  auto r = std::make_unique<Records>();
  testing::MemoryFileSystem files;
  platform::SystemClock clock;  // the date of the title block: today's, as the program's
  files.files["A.cad"] = folder.read("A.cad");
  readBeamFile("A", r->beam, r->options, files, [](platform::RuntimeError code) { ADD_FAILURE() << "file error " << code; });
  r->options.hatched = "S";
  r->options.extras.values = r->options.extras.envelope = r->options.extras.layers = r->options.extras.pdf = true;
  DrawingOutput out{files, clock, [](platform::RuntimeError code) { ADD_FAILURE() << "file error " << code; }, nullptr};
  dxf::writeDrawing(r->beam, r->options, r->run, out);
  const std::string sheet = r->options.drawingName + ".pdf";
  ASSERT_NE(files.content(sheet), "");
  EXPECT_TRUE(folder.read(sheet) == files.content(sheet)) << sheet;
}

TEST_F(WindowsProgram, ReservedDeviceNamesAreRefusedAsBadFileNames) {
  recordBeams(folder, {"A"});
  EXPECT_EQ(batch({dxfExe, "-o", "CON", "A.cad"}), 1) << t().dump();
  EXPECT_TRUE(t().waitForScreenText("A.cad: CON.DXF: Nome di file non valido")) << t().dump();
  EXPECT_EQ(batch({dxfExe, "NUL.cad"}), 1) << t().dump();
  EXPECT_TRUE(t().waitForScreenText("NUL.cad: Nome di file non valido")) << t().dump();
  EXPECT_EQ(batch({dxbExe, "-o", "COM\u00b9", "A.cad"}), 1) << "a superscript digit names a port too\n" << t().dump();
  EXPECT_TRUE(t().waitForScreenText("A.cad: COM\u00b9.DXB: Nome di file non valido")) << t().dump();
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "COM\u00b9.DXB"));
}

}  // namespace
}  // namespace travex::e2e
