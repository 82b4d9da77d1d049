#include "spreadsheet/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace travex::spreadsheet {
namespace {

using Cells = std::vector<std::vector<std::string>>;

Cells cellsOf(const CsvSheet& sheet) {
  Cells cells;
  for (const CsvRow& row : sheet.rows) cells.push_back(row.cells);
  return cells;
}

std::vector<int> rowNumbers(const CsvSheet& sheet) {
  std::vector<int> numbers;
  for (const CsvRow& row : sheet.rows) numbers.push_back(row.number);
  return numbers;
}

// The sheets spreadsheet programs write in their common settings, by hand.
struct Dialect {
  const char* name;
  std::string bytes;
  char separator;
  Cells cells;
  std::vector<int> rows;
};

void PrintTo(const Dialect& d, std::ostream* out) { *out << d.name; }

class CsvDialects : public ::testing::TestWithParam<Dialect> {};

TEST_P(CsvDialects, ReadAsTheSpreadsheetShowsThem) {
  const Dialect& d = GetParam();
  const CsvSheet sheet = parseCsv(d.bytes);
  ASSERT_EQ(sheet.refusal, "");
  EXPECT_EQ(sheet.separator, d.separator);
  EXPECT_EQ(cellsOf(sheet), d.cells);
  EXPECT_EQ(rowNumbers(sheet), d.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Common, CsvDialects,
    ::testing::Values(
        // An Italian office: ";", decimal comma, a byte-order mark, CRLF.
        Dialect{"SemicolonCommaBomCrlf",
                "\xEF\xBB\xBFNome del disegno;PONTE1\r\nScala Momento;1000,5\r\n\r\nCondizione;Campata\r\n1;2\r\n",
                ';',
                {{"Nome del disegno", "PONTE1"}, {"Scala Momento", "1000,5"}, {"Condizione", "Campata"}, {"1", "2"}},
                {1, 2, 4, 5}},
        // English settings: "," and decimal points, LF, no mark.
        Dialect{"CommaPointLf", "Scala Momento,1000.5\nL,Q\n4.25,-800\n", ',',
                {{"Scala Momento", "1000.5"}, {"L", "Q"}, {"4.25", "-800"}}, {1, 2, 3}},
        Dialect{"Tabs", "Scala Momento\t1000,5\nL\tQ;x\n", '\t', {{"Scala Momento", "1000,5"}, {"L", "Q;x"}}, {1, 2}},
        // Quoted cells: separators, doubled quotes and a line end inside.
        Dialect{"Quoted",
                "\"Nome; del \"\"disegno\"\"\";\"PONTE\"\r\n\"due\r\nrighe\";\"\";x\r\n1;\"2,5\"\r\n",
                ';',
                {{"Nome; del \"disegno\"", "PONTE"}, {"due\r\nrighe", "", "x"}, {"1", "2,5"}},
                {1, 2, 3}},
        // Blank rows, rows of empty cells and trailing empty cells.
        Dialect{"BlankRowsAndTrailingCells", "\r\n;;;\r\nA;;B;;;\r\n\r\n;C\r\n", ';', {{"A", "", "B"}, {"", "C"}},
                {3, 5}},
        // Old line ends (CR alone) and no line end at the very end.
        Dialect{"CarriageReturnsOnly", "A;B\rC;D", ';', {{"A", "B"}, {"C", "D"}}, {1, 2}},
        // The separator is the header row's, found outside quotes; a title
        // row without any is passed over.
        Dialect{"SeparatorOfTheHeaderRow", "Trave\n\"a;b\",c\nd;e,f\n", ',', {{"Trave"}, {"a;b", "c"}, {"d;e", "f"}}, {1, 2, 3}},
        // What a spreadsheet program on Windows saves as plain CSV.
        Dialect{"Windows1252", "Propriet\xE0;\x80 5\r\n", ';', {{"Propriet\xC3\xA0", "\xE2\x82\xAC 5"}}, {1}}),
    [](const ::testing::TestParamInfo<Dialect>& c) { return std::string(c.param.name); });

// Hostile files are refused whole, with a message, and nothing is read.
struct Hostile {
  const char* name;
  std::string bytes;
  const char* refusal;
};

void PrintTo(const Hostile& h, std::ostream* out) { *out << h.name; }

class CsvHostile : public ::testing::TestWithParam<Hostile> {};

TEST_P(CsvHostile, IsRefusedWithItsReason) {
  const Hostile& h = GetParam();
  const CsvSheet sheet = parseCsv(h.bytes);
  EXPECT_NE(sheet.refusal.find(h.refusal), std::string::npos) << sheet.refusal;
  EXPECT_TRUE(sheet.rows.empty());
}

std::string manyRows(int rows) {
  std::string bytes;
  for (int r = 0; r < rows; ++r) bytes += "1;1;5;800;0;-250\r\n";
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvHostile,
    ::testing::Values(
        Hostile{"Binary", std::string("PK\x03\x04\0\0\x08\0", 8) + "rest",
                "riga 1: il file non è un foglio di testo (contiene il carattere di controllo U+0003)"},
        Hostile{"TenMegabyteLine", std::string(10u << 20, 'x'), "il file supera 4 MB"},
        Hostile{"LongCellWithinTheSize", "A;" + std::string(3u << 20, '7') + "\r\n",
                "riga 1, colonna B: cella di più di 256 caratteri"},
        Hostile{"HundredThousandRows", manyRows(100000).substr(0, 4u << 20), "il foglio ha più di 4000 righe"},
        Hostile{"UnbalancedQuotes", "A;B\r\n1;\"2;3\r\n4;5\r\n", "riga 2, colonna B: virgolette aperte e mai chiuse"},
        Hostile{"TextAfterTheClosingQuote", "A;\"B\"x;C\r\n", "riga 1, colonna B: testo dopo le virgolette"},
        Hostile{"TooManyCells", std::string(70, ';') + "x\r\n", "riga 1, colonna BS: più di 64 celle"},
        Hostile{"Utf16", std::string("\xFF\xFE" "A\0;\0B\0", 8), "non è un foglio di testo"}),
    [](const ::testing::TestParamInfo<Hostile>& c) { return std::string(c.param.name); });

TEST(CsvRows, RowsOfEmptyCellsAreNotCountedAgainstTheCellLimit) {
  const CsvSheet sheet = parseCsv("A;B" + std::string(100000, ';') + "\r\n");
  EXPECT_EQ(sheet.refusal, "");
  EXPECT_EQ(cellsOf(sheet), (Cells{{"A", "B"}}));
}

TEST(CsvWriting, QuotesOnlyWhatMustBeQuotedAndEndsEveryRowWithCrLf) {
  std::string out;
  appendCsvRow(out, {"PONTE1", "-250,5", "a;b", "di \"qui\"", " spazio", "due\nrighe", ""});
  appendCsvRow(out, {});
  EXPECT_EQ(out, "PONTE1;-250,5;\"a;b\";\"di \"\"qui\"\"\";\" spazio\";\"due\nrighe\";\r\n\r\n");
  // What it writes reads back as the same cells.
  const CsvSheet back = parseCsv(out);
  ASSERT_EQ(back.refusal, "");
  EXPECT_EQ(cellsOf(back), (Cells{{"PONTE1", "-250,5", "a;b", "di \"qui\"", " spazio", "due\nrighe"}}));
}

TEST(CsvColumns, AreNamedAsTheSpreadsheetNamesThem) {
  EXPECT_EQ(columnName(0), "A");
  EXPECT_EQ(columnName(25), "Z");
  EXPECT_EQ(columnName(26), "AA");
  EXPECT_EQ(columnName(70), "BS");
}

}  // namespace
}  // namespace travex::spreadsheet
