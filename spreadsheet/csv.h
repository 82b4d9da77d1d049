// The CSV dialects of the spreadsheet programs, read and written.
//
// Read: the separator is a tab, ";" or "," (the first of them found outside
// quotes in the header row, the first row that holds one); cells quoted or
// not (RFC 4180: a quoted cell may hold separators and line ends, a doubled
// quote stands for one); UTF-8 with or without a byte-order mark, and a file
// that is not UTF-8 read as Windows-1252 (what a spreadsheet program on
// Windows saves as plain CSV); CRLF, LF or CR line ends; blank rows and
// trailing empty cells ignored. A file that holds control characters
// (binary), or passes the limits below, is refused, never read in part.
//
// Written: ";" between cells, CRLF after every row, UTF-8 with a byte-order
// mark; a cell quoted only where it must be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace travex::spreadsheet {

inline constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

// How far a sheet may go: a beam's sheet holds some 1,100 rows of a few
// short cells, so anything far past that is no beam's sheet.
struct CsvLimits {
  std::size_t maxBytes = 4u << 20;  // the file
  int maxRows = 4000;               // rows, blank ones included
  std::size_t maxCellBytes = 256;   // one cell, in UTF-8
  std::size_t maxCells = 64;        // the cells of a row, trailing empty ones not counted
};

struct CsvRow {
  int number = 0;                  // 1 for the first row, as the spreadsheet numbers it
  std::vector<std::string> cells;  // UTF-8, without the quotes; never ending in an empty cell
};

struct CsvSheet {
  char separator = ';';
  std::vector<CsvRow> rows;  // the rows that are not blank, in order
  std::string refusal;       // why the bytes are no sheet (Italian), or "" when read
};

// The bytes of a file as a sheet.
CsvSheet parseCsv(std::string_view bytes, const CsvLimits& limits = {});

// "A", "B", ... "Z", "AA", ...: the spreadsheet's name of column `index` (0 first).
std::string columnName(std::size_t index);

// One row as written: the cells separated by ";", each quoted where it holds
// ";", a double quote, a line end, or a space at either end; then CRLF.
void appendCsvRow(std::string& out, const std::vector<std::string>& cells);

}  // namespace travex::spreadsheet
