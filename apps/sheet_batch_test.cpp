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

class SheetBatch : public ::testing::Test {
 protected:
  BatchRun run(const Edition& edition, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    BatchRun done;
    const CommandLine line = parseCommandLine(edition, args);
    done.status = runBatch(edition, line, files, clock, out, err);
    done.out = out.str();
    done.err = err.str();
    return done;
  }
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
  EXPECT_EQ(files.content("PONTE.csv").substr(0, 3), "\xEF\xBB\xBF");
  for (const Edition* edition : {&dxfEdition(), &dxbEdition()}) {
    const std::string drawing = "PONTE1" + std::string(edition->extension);
    ASSERT_EQ(run(*edition, {"PONTE.cad"}).status, 0);
    const std::string fromDataFile = files.content(drawing);
    files.files.erase(drawing);
    done = run(*edition, {"PONTE.csv"});
    ASSERT_EQ(done.status, 0) << done.err;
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
  ASSERT_NE(sheet.find(hatched), std::string::npos);
  sheet.replace(sheet.find(hatched), hatched.size(), "Tratteggio;n;");
  files.files["PONTE.csv"] = sheet;
  ASSERT_EQ(run(dxfEdition(), {"-o", "SHEET", "PONTE.csv"}).status, 0);
  EXPECT_EQ(files.content("SHEET.DXF"), files.content("PLAIN.DXF"));
}

// A refused sheet is named with its row and column, and nothing is drawn.
TEST_F(SheetBatch, ARefusedSheetNamesTheCellAndDrawsNothing) {
  const std::string header = "Nome del disegno;PONTE1\r\nScala Momento;1000\r\nScala Lunghezze;50\r\n"
                             "Diagramma del Taglio;N\r\nCondizione;Campata;L;Q;MS;MD\r\n";
  files.files["A.csv"] = header + "1;1;5;800;0;-250\r\n1;2;4;800;-250;-250x\r\n";
  files.files["B.csv"] = header + "1;1;5;800;0;-250\r\n1;2;4;800;-250;0\r\n2;1;5;800;0;-250\r\n";
  files.files["C.csv"] = "Nome del disegno;..\\X\r\n" + header.substr(header.find('\n') + 1) + "1;1;5;800;0;0\r\n";
  files.files["D.csv"] = std::string("\x7F" "ELF\x02\x01\x01\0", 8);
  const BatchRun done = run(dxfEdition(), {"A.csv", "B.csv", "C.csv", "D.csv", "E.csv"});
  EXPECT_EQ(done.status, 1);
  EXPECT_EQ(done.err,
            "travex-dxf: A.csv: riga 7, colonna MD: non è un numero (-250x)\n"
            "travex-dxf: B.csv: condizione 2: manca la campata 2\n"
            "travex-dxf: C.csv: riga 1, colonna B (Nome del disegno): nome del file di disegno = ..\\X: non può "
            "risalire a una cartella superiore (..)\n"
            "travex-dxf: D.csv: riga 1: il file non è un foglio di testo (contiene il carattere di controllo U+007F)\n"
            "travex-dxf: E.csv: File non trovato\n");
  EXPECT_EQ(done.out, "");
  EXPECT_FALSE(files.exists("PONTE1.DXF"));
  EXPECT_TRUE(files.temporaries().empty());
}

TEST_F(SheetBatch, TheSheetIsWrittenInOneStepOrNotAtAll) {
  record(*testing::pontoon(), "PONTE");
  files.files["PONTE.csv"] = "the old sheet";
  files.failWrite({1, platform::RuntimeError::diskFull, "PONTE.csv"});
  const BatchRun done = run(dxfEdition(), {"--foglio", "PONTE"});
  EXPECT_EQ(done.status, 1);
  EXPECT_EQ(done.err, "travex-dxf: PONTE: PONTE.csv: Disco pieno\n");
  EXPECT_EQ(files.content("PONTE.csv"), "the old sheet");
  EXPECT_TRUE(files.temporaries().empty());
  // The data file is checked as for drawing: a refused one gets no sheet.
  files.clearFaults();
  auto zero = testing::pontoon();
  zero->options.momentScale = 0;
  zero->options.momentScaleText = "0";
  record(*zero, "ZERO");
  EXPECT_EQ(run(dxfEdition(), {"--foglio", "ZERO.cad"}).err,
            "travex-dxf: ZERO.cad: Scala Momento = 0: deve essere diversa da 0\n");
  EXPECT_FALSE(files.exists("ZERO.csv"));
}

TEST(SheetCommandLine, FoglioTakesDataFilesOnlyAndNoExtras) {
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio", "A.csv"}).error,
            "l'opzione --foglio vuole file dati .cad, non fogli: A.csv");
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio", "--svg", "A.cad"}).error,
            "l'opzione --foglio scrive il foglio del file dati, non un disegno: non vuole aggiunte al disegno "
            "né calcoli");
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio"}).error, "nessun file dati indicato");
  EXPECT_EQ(parseCommandLine(dxfEdition(), {"--foglio", "-o", "X", "A.cad"}).error, "");
}

}  // namespace
}  // namespace travex
