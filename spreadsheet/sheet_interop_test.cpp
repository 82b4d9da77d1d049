// A sheet TRAVEX writes, read by other programs: Python's csv module, and
// LibreOffice in headless mode where it is installed (Debian's
// libreoffice-calc-nogui; the test is skipped without it), which opens it
// with Italian settings and saves it again in Italian and English settings;
// both sheets it saves read back as the same beam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "output/values_table.h"
#include "spreadsheet/beam_sheet.h"
#include "spreadsheet/csv.h"
#include "tests/support/drawing_readers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_beams.h"

namespace travex::spreadsheet {
namespace {

using travex::testing::set;

std::string escaped(const std::string& cell) {
  std::string out;
  for (char c : cell) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out.push_back(c);
  }
  return out;
}

// Three spans with lengths, loads and moments that need a decimal comma, a
// drawing name with a backslash and a hatching answer; the largest beam's
// conditions besides.
std::unique_ptr<Records> decimalBeam() {
  auto r = travex::testing::largest();
  r->options.drawingName = "DATI\\PONTE1";
  set(r->beam.spanLength[1], r->beam.spanLengthText[1], ".25");
  set(r->beam.q[1][1], r->beam.qText[1][1], "-1234.5");
  r->options.hatched = "N";
  return r;
}

TEST(SheetInterop, PythonsCsvModuleReadsTheCellsWritten) {
  const travex::testing::TempDir dir;
  const auto r = decimalBeam();
  const std::string bytes = beamSheetBytes(r->beam, r->options);
  dir.write("PONTE.csv", bytes);
  int status = 0;
  const std::string read =
      travex::testing::runReader(std::string(TRAVEX_SOURCE_DIR) + "/tests/interop/read_sheet.py", {dir / "PONTE.csv"},
                                 status);
  ASSERT_EQ(status, 0) << read;
  std::string expected = "bom crlf\n";
  for (const CsvRow& row : parseCsv(bytes).rows) {
    for (std::size_t i = 0; i < row.cells.size(); ++i) expected += (i ? "\t" : "") + escaped(row.cells[i]);
    expected += "\n";
  }
  EXPECT_EQ(read, expected);
  EXPECT_NE(read.find("Nome del disegno\tDATI\\\\PONTE1\n"), std::string::npos);
  EXPECT_NE(read.find("\n1\t1\t,25\t-1234,5\t"), std::string::npos) << read;
}

bool libreOfficeAvailable() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// LibreOffice opens the sheet as a spreadsheet program set for Italy does
// (";" and decimal comma, UTF-8) and saves it in `filter`'s settings.
std::string savedByLibreOffice(const travex::testing::TempDir& dir, const std::string& filter) {
  const std::string command = "cd '" + dir.path().string() +
                              "' && soffice -env:UserInstallation=file://" + dir.path().string() +
                              "/profile --headless --infilter='CSV:59,34,76,1,,1040' --convert-to 'csv:Text - txt - "
                              "csv (StarCalc):" + filter + "' --outdir saved PONTE.csv >soffice.log 2>&1";
  if (std::system(command.c_str()) != 0) return "(soffice failed: " + dir.read("soffice.log") + ")";
  return dir.read("saved/PONTE.csv");
}

void expectSameValues(const Records& a, const Records& b, const char* settings) {
  ASSERT_EQ(a.beam.spanCount, b.beam.spanCount) << settings;
  ASSERT_EQ(a.beam.conditionCount, b.beam.conditionCount) << settings;
  for (int i = 1; i <= static_cast<int>(a.beam.spanCount); ++i) {
    EXPECT_EQ(a.beam.spanLength[i], b.beam.spanLength[i]) << settings << " span " << i;
    for (int k = 1; k <= static_cast<int>(a.beam.conditionCount); ++k) {
      EXPECT_EQ(a.beam.q[i][k], b.beam.q[i][k]) << settings << " span " << i << " condition " << k;
      EXPECT_EQ(a.beam.ms[i][k], b.beam.ms[i][k]) << settings << " span " << i << " condition " << k;
      EXPECT_EQ(a.beam.md[i][k], b.beam.md[i][k]) << settings << " span " << i << " condition " << k;
    }
  }
  EXPECT_EQ(a.options.drawingName, b.options.drawingName) << settings;
  EXPECT_EQ(a.options.momentScale, b.options.momentScale) << settings;
  EXPECT_EQ(a.options.shearScale, b.options.shearScale) << settings;
  EXPECT_EQ(a.options.hatched, b.options.hatched) << settings;
  EXPECT_EQ(a.options.spare, b.options.spare) << settings;
}

TEST(SheetInterop, LibreOfficeOpensItWithItalianSettingsAndItsSavedSheetsReadBack) {
  if (!libreOfficeAvailable()) GTEST_SKIP() << "soffice not installed (Debian: libreoffice-calc-nogui)";
  const travex::testing::TempDir dir;
  const auto r = decimalBeam();
  dir.write("PONTE.csv", beamSheetBytes(r->beam, r->options));
  // Saved in English settings: "," and decimal points. A number LibreOffice
  // read as text would keep its comma and be quoted.
  const std::string english = savedByLibreOffice(dir, "44,34,76,1,,1033");
  EXPECT_NE(english.find("\n1,1,0.25,-1234.5,"), std::string::npos) << english.substr(0, 600);
  auto back = std::make_unique<Records>();
  SheetReading reading = readBeamSheet(english, back->beam, back->options, back->solver);
  ASSERT_EQ(reading.refusal, "");
  expectSameValues(*r, *back, "English");
  // Saved again in Italian settings, as an engineer saves it after a change.
  const std::string italian = savedByLibreOffice(dir, "59,34,76,1,,1040");
  back = std::make_unique<Records>();
  reading = readBeamSheet(italian, back->beam, back->options, back->solver);
  ASSERT_EQ(reading.refusal, "") << italian.substr(0, 600);
  expectSameValues(*r, *back, "Italian");
}

// The table of values, opened by LibreOffice with Italian settings: its
// numbers are numbers (saved again with decimal points, not as texts).
TEST(SheetInterop, LibreOfficeReadsTheTableOfValuesAsNumbers) {
  if (!libreOfficeAvailable()) GTEST_SKIP() << "soffice not installed (Debian: libreoffice-calc-nogui)";
  const travex::testing::TempDir dir;
  auto r = travex::testing::pontoon();
  set(r->beam.q[1][1], r->beam.qText[1][1], "801.5");
  dir.write("PONTE.csv", valuesTableText(planDrawing(r->beam, r->options)));
  const std::string english = savedByLibreOffice(dir, "44,34,76,1,,1033");
  // Q 801.5 on 5 m with MD -250: V0 = 801.5 * 2.5 - 50 = 1953.75, the sag
  // V0^2 / 2Q = 2381.2 at V0 / Q = 2.44 m.
  EXPECT_NE(english.find("\n1,1,0,-250,2381,2.44,1954,-2054,"), std::string::npos) << english;
}

}  // namespace
}  // namespace travex::spreadsheet
