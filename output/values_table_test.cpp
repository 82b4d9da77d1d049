// The table of values (--tabella) against a beam worked out by hand, and
// against the values --valori writes on the drawing.
#include "output/values_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "output/beam_values.h"
#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "model/number_text.h"
#include "output/value_labels.h"
#include "spreadsheet/csv.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_beams.h"
#include "tests/support/test_console.h"

namespace travex {
namespace {

using Cells = std::vector<std::string>;
using travex::testing::set;

// Two spans of 6 m pinned at both ends, q = 1000 kg/m. Condition 1 loads
// both: the three-moment equation gives M2 = -qL^2/8 = -4500 kgm. Condition
// 2 loads span 1 only: M2 = -qL^2/16 = -2250 kgm. By hand:
//   cond 1, span 1: V0 = qL/2 + M2/L = 2250, VL = V0 - qL = -3750, the sag
//     V0^2/2q = 2531.25 at V0/q = 2.25 m; span 2 the mirror image.
//   cond 2, span 1: V0 = 3000 - 375 = 2625, VL = -3375, the sag 3445.3 at
//     2.625 m; span 2 (unloaded): V = 2250/6 = 375 throughout, no sag.
//   reactions: cond 1: 2250, 7500, 2250; cond 2: 2625, 3375 + 375 = 3750,
//     -375 (uplift); each condition's sum is its load.
//   zero points: span 1: cond 1 at 4.5 m (the lower envelope), cond 2 at
//     5.25 m (the upper); span 2: cond 1 at 1.5 m (the upper); cond 2 is
//     negative to the end, so the lower envelope has no zero inside.
std::unique_ptr<Records> twoSpans() {
  auto r = std::make_unique<Records>();
  Beam& b = r->beam;
  set(b.spanCount, b.spanCountText, "2");
  set(b.conditionCount, b.conditionCountText, "2");
  for (int i = 1; i <= 2; ++i) set(b.spanLength[i], b.spanLengthText[i], "6");
  const char* loads[2][2][3] = {{{"1000", "0", "-4500"}, {"1000", "-4500", "0"}},
                                {{"1000", "0", "-2250"}, {"0", "-2250", "0"}}};
  for (int k = 1; k <= 2; ++k) {
    for (int i = 1; i <= 2; ++i) {
      set(b.q[i][k], b.qText[i][k], loads[k - 1][i - 1][0]);
      set(b.ms[i][k], b.msText[i][k], loads[k - 1][i - 1][1]);
      set(b.md[i][k], b.mdText[i][k], loads[k - 1][i - 1][2]);
    }
  }
  DrawingOptions& o = r->options;
  set(o.momentScale, o.momentScaleText, "1000");
  set(o.lengthScale, o.lengthScaleText, "50");
  set(o.shearScale, o.shearScaleText, "1000");
  set(o.axisDistance, o.axisDistanceText, "20");
  o.shearWanted = "S";
  o.drawingName = "TRAVE";
  o.extras.table = true;
  return r;
}

// The rows of the table under its title.
std::vector<Cells> section(const std::string& table, const std::string& title) {
  const spreadsheet::CsvSheet sheet = spreadsheet::parseCsv(table);
  std::vector<Cells> rows;
  bool inside = false;
  for (const spreadsheet::CsvRow& row : sheet.rows) {
    if (row.cells.size() == 1 && row.cells[0] != title && inside) break;
    if (inside) rows.push_back(row.cells);
    if (row.cells.size() == 1 && row.cells[0] == title) inside = true;
  }
  return rows;
}

TEST(ValuesTable, EveryValueAsWorkedOutByHand) {
  const auto r = twoSpans();
  const std::string table = valuesTableText(planDrawing(r->beam, r->options, &roundToThousandths));
  ASSERT_EQ(spreadsheet::parseCsv(table).refusal, "");
  EXPECT_EQ(table.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(section(table, "Valori per condizione di carico e campata"),
            (std::vector<Cells>{
                {"Condizione", "Campata", "MS (kgm)", "MD (kgm)", "M max (kgm)", "x di M max (m)", "V sinistra (kg)",
                 "V destra (kg)"},
                {"1", "1", "0", "-4500", "2531", "2,25", "2250", "-3750"},
                {"1", "2", "-4500", "0", "2531", "3,75", "3750", "-2250"},
                {"2", "1", "0", "-2250", "3445", "2,63", "2625", "-3375"},
                {"2", "2", "-2250", "0", "", "", "375", "375"},
            }));
  EXPECT_EQ(section(table, "Reazioni per appoggio e condizione di carico"),
            (std::vector<Cells>{{"Appoggio", "Condizione", "R (kg)"},
                                {"1", "1", "2250"},
                                {"1", "2", "2625"},
                                {"2", "1", "7500"},
                                {"2", "2", "3750"},
                                {"3", "1", "2250"},
                                {"3", "2", "-375"}}));
  EXPECT_EQ(section(table, "Inviluppo per campata"),
            (std::vector<Cells>{{"Campata", "M max (kgm)", "Condizione", "x di M max (m)", "V sinistra max (kg)",
                                 "Condizione", "V destra max (kg)", "Condizione"},
                                {"1", "3445", "2", "2,63", "2625", "2", "-3750", "1"},
                                {"2", "2531", "1", "3,75", "3750", "1", "-2250", "1"}}));
  EXPECT_EQ(section(table, "Inviluppo per appoggio"),
            (std::vector<Cells>{{"Appoggio", "M min a sinistra (kgm)", "Condizione", "M min a destra (kgm)",
                                 "Condizione", "R max (kg)", "Condizione", "R min (kg)", "Condizione"},
                                {"1", "", "", "", "", "2625", "2", "2250", "1"},
                                {"2", "-4500", "1", "-4500", "1", "7500", "1", "3750", "2"},
                                {"3", "", "", "", "", "2250", "1", "-375", "2"}}));
  EXPECT_EQ(section(table, "Punti di momento nullo degli inviluppi"),
            (std::vector<Cells>{{"Campata", "Inviluppo", "x (m)"},
                                {"1", "superiore", "5,25"},
                                {"1", "inferiore", "4,50"},
                                {"2", "superiore", "1,50"}}));
}

// Every value of the envelope that --valori writes on the drawing is in the
// table, with the same digits and condition.
TEST(ValuesTable, TheSameNumbersAsTheDrawingsValues) {
  auto r = testing::largest();
  r->options.extras.values = true;
  const DrawingPlan plan = planDrawing(r->beam, r->options, &roundToThousandths);
  const std::string table = valuesTableText(plan);
  std::vector<std::string> tableTexts;
  for (const Cells& row : section(table, "Inviluppo per campata")) {
    if (row.size() >= 3 && !row[1].empty()) tableTexts.push_back(row[1] + " Kgm (cc " + row[2] + ")");
  }
  for (const Cells& row : section(table, "Inviluppo per appoggio")) {
    for (std::size_t c = 1; c + 1 < 5 && c + 1 < row.size(); c += 2) {
      if (!row[c].empty()) tableTexts.push_back(row[c] + " Kgm (cc " + row[c + 1] + ")");
    }
  }
  for (const Cells& row : section(table, "Punti di momento nullo degli inviluppi")) {
    if (row.size() == 3 && row[0] != "Campata") tableTexts.push_back(row[2] + " mt");
  }
  ASSERT_GT(tableTexts.size(), 20u);
  // The drawing's values the table does not hold: the hogging inside a
  // span (with its distance), a lifting load's moment, a positive support
  // moment; and its zero points, measured from the nearest support where
  // the table gives their abscissa.
  std::vector<std::string> notInTable;
  const SheetUnits units;
  auto named = [&](const ConditionValue& v) { return units.moment(v.value) + " (cc " + std::to_string(v.condition) + ")"; };
  for (const SpanValues& s : beamValues(plan)) {
    for (const ConditionValue* v : {&s.uplift, &s.sagLeft, &s.sagRight})
      if (v->present()) notInTable.push_back(named(*v));
  }
  std::vector<std::string> drawn;
  for (const PlacedText& t : placeValues(plan).texts) drawn.push_back(t.text);
  for (const std::string& text : drawn) {
    if (text.find("Kgm (cc") == std::string::npos) continue;
    if (text.find(") a ") != std::string::npos) continue;
    if (std::find(notInTable.begin(), notInTable.end(), text) != notInTable.end()) continue;
    EXPECT_NE(std::find(tableTexts.begin(), tableTexts.end(), text), tableTexts.end()) << text;
  }
}

struct EditionWriter {
  const char* name;
  DrawingWriter write;
  const char* extension;
};

void PrintTo(const EditionWriter& e, std::ostream* out) { *out << e.name; }

class ValuesTableFile : public ::testing::TestWithParam<EditionWriter> {};

// Beside the drawing of either edition, which stays the plain drawing; a
// table that cannot be written leaves the old one and the drawing whole.
TEST_P(ValuesTableFile, BesideThePlainDrawingReplacedInOneStep) {
  testing::MemoryFileSystem files;
  testing::ManualClock clock;
  std::vector<platform::RuntimeError> errors;
  DrawingOutput out{files, clock, [&](platform::RuntimeError code) { errors.push_back(code); }};
  auto r = twoSpans();
  r->options.extras.table = false;
  r->options.drawingName = "PLAIN";
  ASSERT_TRUE(GetParam().write(r->beam, r->options, r->run, out).complete);
  r->options.extras.table = true;
  r->options.drawingName = "TRAVE";
  DrawingResult result = GetParam().write(r->beam, r->options, r->run, out);
  EXPECT_TRUE(result.complete && result.tableWritten);
  EXPECT_EQ(files.content(std::string("TRAVE") + GetParam().extension),
            files.content(std::string("PLAIN") + GetParam().extension));
  EXPECT_EQ(files.content("TRAVE-valori.csv"),
            valuesTableText(planDrawing(r->beam, r->options, GetParam().extension[3] == 'F'
                                                                  ? &roundToThousandths
                                                                  : &unrounded)));
  EXPECT_FALSE(files.exists("PLAIN-valori.csv"));

  files.files["TRAVE-valori.csv"] = "la tabella di prima";
  files.failWrite({2, platform::RuntimeError::diskFull, "TRAVE-valori.csv"});  // the first was the table above
  result = GetParam().write(r->beam, r->options, r->run, out);
  EXPECT_TRUE(result.complete);
  EXPECT_FALSE(result.tableWritten);
  EXPECT_EQ(errors, std::vector<platform::RuntimeError>{platform::RuntimeError::diskFull});
  EXPECT_EQ(files.content("TRAVE-valori.csv"), "la tabella di prima");
  EXPECT_TRUE(files.temporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ValuesTableFile,
                         ::testing::Values(EditionWriter{"dxf", &dxf::writeDrawing, ".DXF"},
                                           EditionWriter{"dxb", &dxb::writeDrawing, ".DXB"}),
                         [](const ::testing::TestParamInfo<EditionWriter>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace travex
