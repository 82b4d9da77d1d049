// Batch drawing with sheets: --foglio writes the sheet of a data file, and
// a sheet is drawn wherever a data file is, checked as one is.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/batch.h"
#include "apps/command_line.h"
#include "apps/editions.h"
#include "datafile/beam_file.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_beams.h"
#include "tests/support/test_console.h"

namespace travex {
namespace {

struct BatchRun {
  int status = -1;
  std::string out, err;
};

// The file system and clock last for one test, so a run sees the files that earlier runs in the
// same test left, and no other test's.
class SheetBatch : public ::testing::Test {
 protected:
  // Goes through the real parser, so a test covers the options as typed. No matcher is passed, so
  // names are not expanded.
  BatchRun run(const Edition& edition, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    BatchRun done;
    const CommandLine line = parseCommandLine(edition, args);
    done.status = runBatch(edition, line, files, clock, out, err);
    done.out = out.str();
    done.err = err.str();
    return done;
  }
  // The name goes in without its extension: "PONTE" is later read as PONTE.cad.
  void record(const Records& r, const std::string& name) { writeBeamFile(name, r.beam, r.options, files, nullptr); }

  testing::MemoryFileSystem files;
  testing::ManualClock clock;
};

// Each beam's sheet draws what its data file draws, in both editions.
TEST_F(SheetBatch, TheSheetOfADataFileDrawsTheSameDrawing) {
  auto beam = testing::largest();
  record(*beam, "PONTE");
  BatchRun done = run(dxfEdition(), {"--foglio", "PONTE.cad"});
  ASSERT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, "PONTE.cad: PONTE.csv scritto\n");
  ASSERT_TRUE(files.exists("PONTE.csv"));
  // The sheet starts with the UTF-8 byte order mark, by which spreadsheet programs recognise the
  // encoding.
  EXPECT_EQ(files.content("PONTE.csv").substr(0, 3), "\xEF\xBB\xBF");
  for (const Edition* edition : {&dxfEdition(), &dxbEdition()}) {
    const std::string drawing = "PONTE1" + std::string(edition->extension);
    ASSERT_EQ(run(*edition, {"PONTE.cad"}).status, 0);
    const std::string fromDataFile = files.content(drawing);
    // Without this, a second run that wrote nothing would still pass, compared with the first
    // run's drawing.
    files.files.erase(drawing);
    done = run(*edition, {"PONTE.csv"});
    ASSERT_EQ(done.status, 0) << done.err;
    // rfind from position 0 is a test of the beginning only; what follows the comma is left open.
    EXPECT_EQ(done.out.rfind("PONTE.csv: " + drawing + " scritto, ", 0), 0u) << done.out;
    EXPECT_EQ(files.content(drawing), fromDataFile) << edition->programName;
  }
}

TEST_F(SheetBatch, ASheetWithoutHatchingDrawsAsNoHatchDoes) {
  record(*testing::pontoon(), "PONTE");
  ASSERT_EQ(run(dxfEdition(), {"--no-hatch", "-o", "PLAIN", "PONTE.cad"}).status, 0);
  ASSERT_EQ(run(dxfEdition(), {"--foglio", "PONTE.cad"}).status, 0);
  std::string sheet = files.content("PONTE.csv");
  const std::string hatched = "Tratteggio;S;";
  // Must stop the test here: replace at npos would throw. The edit below changes one letter, and
  // the small n must count as "no".
  ASSERT_NE(sheet.find(hatched), std::string::npos);
  sheet.replace(sheet.find(hatched), hatched.size(), "Tratteggio;n;");
  files.files["PONTE.csv"] = sheet;
  ASSERT_EQ(run(dxfEdition(), {"-o", "SHEET", "PONTE.csv"}).status, 0);
  EXPECT_EQ(files.content("SHEET.DXF"), files.content("PLAIN.DXF"));
}

// A refused sheet is named with its row and column, and nothing is drawn.
TEST_F(SheetBatch, ARefusedSheetNamesTheCellAndDrawsNothing) {
  // The header fills rows 1 to 5, so the first line of data is row 6 and the faulty -250x of A.csv
  // stands in row 7.
  const std::string header = "Nome del disegno;PONTE1\r\nScala Momento;1000\r\nScala Lunghezze;50\r\n"
                             "Diagramma del Taglio;N\r\nCondizione;Campata;L;Q;MS;MD\r\n";
  files.files["A.csv"] = header + "1;1;5;800;0;-250\r\n1;2;4;800;-250;-250x\r\n";
  // Condition 1 has spans 1 and 2, condition 2 only span 1, so the sheet is well formed cell by
  // cell but incomplete.
  files.files["B.csv"] = header + "1;1;5;800;0;-250\r\n1;2;4;800;-250;0\r\n2;1;5;800;0;-250\r\n";
  files.files["C.csv"] = "Nome del disegno;..\\X\r\n" + header.substr(header.find('\n') + 1) + "1;1;5;800;0;0\r\n";
  // The length of 8 keeps the final zero byte, which a plain C string would lose. The literal is
  // split because E is a hex digit and would otherwise be read as part of \x7F.
  files.files["D.csv"] = std::string("\x7F" "ELF\x02\x01\x01\0", 8);
  // 10 << 20 is 10485760 bytes of digits, well past the 4 MB limit in the message.
  files.files["F.csv"] = header + std::string(10u << 20, '7');
  // E.csv is never created. A refused file does not stop the run: the six messages come in the
  // order of the arguments, and the status is 1.
  const BatchRun done = run(dxfEdition(), {"A.csv", "B.csv", "C.csv", "D.csv", "E.csv", "F.csv"});
  EXPECT_EQ(done.status, 1);
  EXPECT_EQ(done.err,
            "travex-dxf: A.csv: riga 7, colonna MD: non è un numero (-250x)\n"
            "travex-dxf: B.csv: condizione 2: manca la campata 2\n"
            "travex-dxf: C.csv: riga 1, colonna B (Nome del disegno): nome del file di disegno = ..\\X: non può "
            "risalire a una cartella superiore (..)\n"
            "travex-dxf: D.csv: riga 1: il file non è un foglio di testo (contiene il carattere di controllo U+007F)\n"
            "travex-dxf: E.csv: File non trovato\n"
            "travex-dxf: F.csv: il file supera 4 MB: non è il foglio di una trave\n");
  EXPECT_EQ(done.out, "");
  EXPECT_FALSE(files.exists("PONTE1.DXF"));
  EXPECT_TRUE(files.temporaries().empty());
}

TEST_F(SheetBatch, TheSheetIsWrittenInOneStepOrNotAtAll) {
  record(*testing::pontoon(), "PONTE");
  files.files["PONTE.csv"] = "the old sheet";
  // The fault hits the writing of PONTE.csv over an existing sheet. The old text must survive and
  // no temporary file may remain, which holds only if the new sheet replaces the old one once it
  // is whole.
  files.failWrite({1, platform::RuntimeError::diskFull, "PONTE.csv"});
  const BatchRun done = run(dxfEdition(), {"--foglio", "PONTE"});
  EXPECT_EQ(done.status, 1);
  EXPECT_EQ(done.err, "travex-dxf: PONTE: PONTE.csv: Disco pieno\n");
  EXPECT_EQ(files.content("PONTE.csv"), "the old sheet");
  EXPECT_TRUE(files.temporaries().empty());
  // The data file is checked as for drawing: a refused one gets no sheet.
  files.clearFaults();
  auto zero = testing::pontoon();
  // The number and its text are set together, since the record keeps both and the two must agree.
  zero->options.momentScale = 0;
  zero->options.momentScaleText = "0";
  record(*zero, "ZERO");
  EXPECT_EQ(run(dxfEdition(), {"--foglio", "ZERO.cad"}).err,
            "travex-dxf: ZERO.cad: Scala Momento = 0: deve essere diversa da 0\n");
  EXPECT_FALSE(files.exists("ZERO.csv"));
}

// A spans table arranges the loads as --schemi does for a data file with
// the same spans, ends, factors and stiffnesses: --registra records the
// same data file, byte for byte, and the same drawing is drawn.
TEST_F(SheetBatch, ASpansTableIsArrangedAsTheSameLoadsGivenOnTheCommandLine) {
  // Three spans of 6, 7.5 and 2 m; the arrays count spans from 1. Each list on the command line
  // below must therefore have three values, one a span.
  auto beam = testing::pontoon();
  Beam& b = beam->beam;
  testing::set(b.spanCount, b.spanCountText, "3");
  testing::set(b.spanLength[1], b.spanLengthText[1], "6");
  testing::set(b.spanLength[2], b.spanLengthText[2], "7.5");
  testing::set(b.spanLength[3], b.spanLengthText[3], "2");
  record(*beam, "PONTE");
  BatchRun done = run(dxfEdition(), {"--schemi", "--permanenti", "1000:1200:800", "--variabili", "2000:1500:0",
                                     "--estremi", "I:S", "--coefficienti", "1,35:1,5", "--rigidezze", "1:2:1",
                                     "--registra", "FROMCAD", "-o", "SAME", "PONTE.cad"});
  ASSERT_EQ(done.status, 0) << done.err;
  // Copied now because the next run also draws to SAME.DXF and overwrites it.
  const std::string drawnFromCad = files.content("SAME.DXF");
  // The same loads turned into rows: line "2;7,5;1200;1500;2" holds the second span's length and
  // the second value of --permanenti, --variabili and --rigidezze. Scales and axis distance must
  // match those recorded in PONTE.cad, or the data files would differ.
  files.files["PONTE.csv"] =
      "Nome del disegno;PONTE1\r\nScala Momento;1000\r\nScala Lunghezze;50\r\nScala Taglio;500\r\n"
      "Distanza degli Assi;10\r\nEstremo sinistro;I\r\nEstremo destro;S\r\nCoefficiente permanenti;1,35\r\n"
      "Coefficiente variabili;1,5\r\n\r\nCampata;L (m);G (kg/m);P (kg/m);EJ\r\n1;6;1000;2000;1\r\n"
      "2;7,5;1200;1500;2\r\n3;2;800;0;1\r\n";
  // No --schemi here: the spans table by itself asks for the arrangements.
  done = run(dxfEdition(), {"--registra", "FROMSHEET", "-o", "SAME", "PONTE.csv"});
  ASSERT_EQ(done.status, 0) << done.err;
  EXPECT_NE(done.out.find("PONTE.csv: FROMSHEET.cad registrato\n"), std::string::npos) << done.out;
  ASSERT_TRUE(files.exists("FROMSHEET.cad"));
  EXPECT_EQ(files.content("FROMSHEET.cad"), files.content("FROMCAD.cad"));
  EXPECT_EQ(files.content("SAME.DXF"), drawnFromCad);
  // The command line's ends hold over the sheet's.
  done = run(dxfEdition(), {"--estremi", "A:A", "--registra", "PINNED", "-o", "SAME", "PONTE.csv"});
  ASSERT_EQ(done.status, 0) << done.err;
  EXPECT_NE(files.content("PINNED.cad"), files.content("FROMCAD.cad"));
  // A mechanism (one span free at one end, pinned at the other) is
  // refused and nothing is drawn.
  files.files["MECH.csv"] = "Scala Momento;1\r\nScala Lunghezze;1\r\nDiagramma del Taglio;N\r\n"
                            "Estremo sinistro;S\r\nCampata;L;G;P\r\n1;5;100;100\r\n";
  done = run(dxfEdition(), {"-o", "MECH", "MECH.csv"});
  EXPECT_EQ(done.status, 1);
  // Only the program and sheet names are fixed, not the solver's reason.
  EXPECT_EQ(done.err.rfind("travex-dxf: MECH.csv: ", 0), 0u) << done.err;
  EXPECT_FALSE(files.exists("MECH.DXF"));
}

// The table of values in both editions, from a data file or a sheet.
TEST_F(SheetBatch, TheTableOfValuesBesideTheDrawingOfEitherEdition) {
  record(*testing::pontoon(), "PONTE");
  for (const Edition* edition : {&dxfEdition(), &dxbEdition()}) {
    // Both editions write a table of the same name, so the first one's is removed to make the
    // second write its own.
    files.files.erase("PONTE1-valori.csv");
    const BatchRun done = run(*edition, {"--tabella", "PONTE.cad"});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find(", PONTE1-valori.csv scritto\n"), std::string::npos) << done.out;
    // One span of 5 m, Q 800, MS 0, MD -250: V0 = 800 * 5 / 2 - 250 / 5 = 1950.
    EXPECT_NE(files.content("PONTE1-valori.csv").find("\r\n1;1;0;-250;"), std::string::npos);
    // The last two columns are the shears at the ends: 1950 at the left, and 1950 - 800 * 5 =
    // -2050 at the right.
    EXPECT_NE(files.content("PONTE1-valori.csv").find(";1950;-2050\r\n"), std::string::npos);
  }
  // Without data files --tabella counts as an extra and opens the screens, even in the DXB
  // edition. This only parses; nothing is drawn.
  const CommandLine screens = parseCommandLine(dxbEdition(), {"--tabella"});
  EXPECT_TRUE(screens.screens);
  EXPECT_TRUE(screens.extras.table);
}

TEST(SheetCommandLine, FoglioTakesDataFilesOnlyAndNoExtras) {
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio", "A.csv"}).error,
            "l'opzione --foglio vuole file dati .cad, non fogli: A.csv");
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio", "--svg", "A.cad"}).error,
            "l'opzione --foglio scrive il foglio del file dati, non un disegno: non vuole aggiunte al disegno "
            "né calcoli");
  // Unlike an extra, --foglio alone does not open the screens: it needs a data file to work on.
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio"}).error, "nessun file dati indicato");
  // -o is accepted with --foglio for a single data file, so it is not among the refused drawing
  // options.
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio", "-o", "X", "A.cad"}).error, "");
}

}  // namespace
}  // namespace travex
