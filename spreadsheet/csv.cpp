/*
 * Reads CSV bytes into rows of UTF-8 cells and writes single rows back. Reading runs in a fixed
 * order: size limit, byte-order mark, encoding, control characters, separator, splitting. The
 * later steps take the text as valid UTF-8, so the encoding must be settled before the control
 * check decodes it. A step that fails puts its message in the sheet's refusal, and the sheet then
 * carries no rows.
 */
#include "spreadsheet/csv.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "spreadsheet/sheet_cells.h"

namespace travex::spreadsheet {

namespace {

// The characters of Windows-1252 from 0x80 to 0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> windows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// nextUtf8 leaves the position unmoved on a bad sequence, so the scan has to stop there. An empty
// text passes.
bool isUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (!nextUtf8(text, at)) return false;
  }
  return true;
}

// Windows-1252 as UTF-8; a byte it has no character for becomes U+0081
// and the like, a control character, which the check below refuses.
std::string fromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    char32_t ch = b;
    // Only 0x80 to 0x9F differ from Latin-1, where byte and code point are equal: 0x80 becomes
    // U+20AC through the table, while 0xE0 stays U+00E0.
    if (b >= 0x80 && b < 0xA0 && windows1252High[b - 0x80] != 0) ch = windows1252High[b - 0x80];
    platform::appendUtf8(out, ch);
  }
  return out;
}

bool isControl(char32_t ch) {
  return (ch < 0x20 && ch != '\t' && ch != '\r' && ch != '\n') || (ch >= 0x7F && ch < 0xA0);
}

// Four digits, from the highest down, are enough because the codes passed here lie below U+00A0:
// 0x03 gives "U+0003".
std::string hexCode(char32_t ch) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) text.push_back(digits[(ch >> shift) & 0xF]);
  return text;
}

// The first control character of the text, named with its row; "" when
// there is none.
std::string controlRefusal(std::string_view text) {
  int row = 1;
  for (std::size_t at = 0; at < text.size();) {
    // Dereferenced without a check: the text must already be valid UTF-8.
    const char32_t ch = *nextUtf8(text, at);
    // The position is already past the character, so a CR looks at what follows it. In CRLF the CR
    // is not counted and the LF is, which makes one row of the pair.
    if (ch == '\n' || (ch == '\r' && (at == text.size() || text[at] != '\n'))) ++row;
    if (isControl(ch)) {
      return "riga " + std::to_string(row) + ": il file non è un foglio di testo (contiene il carattere di controllo " +
             hexCode(ch) + ")";
    }
  }
  return {};
}

// The separator: the first of tab, ";" and "," found outside quotes in the
// first row that holds any of them; ";" when none does.
char separatorOf(std::string_view text) {
  bool quoted = false;
  bool tab = false, semicolon = false, comma = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      // A doubled quote flips this twice and so leaves the state as it was.
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '\t') {
      tab = true;
    } else if (c == ';') {
      semicolon = true;
    } else if (c == ',') {
      comma = true;
    } else if (c == '\n' || c == '\r') {
      // A row without a separator, such as a title, does not end the search; the first row holding
      // one does.
      if (tab || semicolon || comma) break;
    }
  }
  // The order of preference is tab, ";", ",", whatever their order in the row: "L", tab, "Q;x"
  // gives the tab.
  return tab ? '\t' : semicolon ? ';' : comma ? ',' : ';';
}

// Walks the text once with a single position, so an object serves for one split() only. It keeps a
// view of the text and a reference to the limits, and both must outlive it.
class Splitter {
 public:
  Splitter(std::string_view text, char separator, const CsvLimits& limits)
      : text_(text), separator_(separator), limits_(limits) {}

  CsvSheet split() {
    CsvSheet sheet;
    sheet.separator = separator_;
    while (at_ < text_.size() && sheet.refusal.empty()) {
      // Blank rows count too. With a limit of 4000, bytes left after row 4000 bring the refusal,
      // but a line end closing that row does not.
      if (++rowNumber_ > limits_.maxRows) {
        sheet.refusal = "il foglio ha più di " + std::to_string(limits_.maxRows) +
                        " righe: non è il foglio di una trave (al più 19 campate e 57 condizioni di carico)";
        break;
      }
      CsvRow row{rowNumber_, {}};
      sheet.refusal = readRow(row);
      if (sheet.refusal.empty() && !row.cells.empty()) sheet.rows.push_back(std::move(row));
    }
    // Rows read before the fault are dropped, so a refused sheet is never partly filled.
    if (!sheet.refusal.empty()) sheet.rows.clear();
    return sheet;
  }

 private:
  std::string where(std::size_t column) const {
    return "riga " + std::to_string(rowNumber_) + ", colonna " + columnName(column) + ": ";
  }

  bool atRowEnd() const { return at_ == text_.size() || text_[at_] == '\r' || text_[at_] == '\n'; }
  void passRowEnd() {
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
  }

  // One row, up to and past its line end; "" or the refusal.
  std::string readRow(CsvRow& row) {
    // Empty cells are only counted until a filled one follows. "A;;B;;;" stores "A", one empty
    // cell and "B"; the last three are never stored.
    std::size_t column = 0, emptyCells = 0;
    for (;;) {
      std::string cell;
      if (std::string refused = readCell(column, cell); !refused.empty()) return refused;
      if (cell.empty()) {
        ++emptyCells;
      } else {
        // Checked before the resize below, so a long run of separators cannot make the row grow
        // past the limit.
        if (column + 1 > limits_.maxCells) {
          return where(column) + "più di " + std::to_string(limits_.maxCells) + " celle in una riga";
        }
        row.cells.resize(row.cells.size() + emptyCells);
        emptyCells = 0;
        row.cells.push_back(std::move(cell));
      }
      ++column;
      if (atRowEnd()) {
        passRowEnd();
        return {};
      }
      // readCell succeeds only at a row end or at a separator, and the row end is handled above.
      ++at_;  // the separator
    }
  }

  std::string readCell(std::size_t column, std::string& cell) {
    // Appends first and then tests, so a cell of exactly maxCellBytes passes and the next byte
    // refuses it.
    const auto keep = [&](char c) {
      cell.push_back(c);
      return cell.size() <= limits_.maxCellBytes;
    };
    const std::string tooLong = "cella di più di " + std::to_string(limits_.maxCellBytes) + " caratteri";
    if (at_ < text_.size() && text_[at_] == '"') {
      const int startRow = rowNumber_;
      ++at_;
      for (;;) {
        if (at_ == text_.size()) {
          return "riga " + std::to_string(startRow) + ", colonna " + columnName(column) +
                 ": virgolette aperte e mai chiuse";
        }
        const char c = text_[at_++];
        if (c == '"') {
          // Two quotes in a row are one quote of the cell: the second is skipped and the first
          // kept. A single one closes the cell.
          if (at_ < text_.size() && text_[at_] == '"') {
            ++at_;
          } else {
            break;
          }
        }
        if (!keep(c)) return where(column) + tooLong;
      }
      if (!atRowEnd() && text_[at_] != separator_) {
        return where(column) + "testo dopo le virgolette che chiudono la cella";
      }
      return {};
    }
    // A quote met after the first character of an unquoted cell is kept as ordinary text.
    while (!atRowEnd() && text_[at_] != separator_) {
      if (!keep(text_[at_++])) return where(column) + tooLong;
    }
    return {};
  }

  std::string_view text_;
  char separator_;
  const CsvLimits& limits_;
  std::size_t at_ = 0;
  int rowNumber_ = 0;
};

}  // namespace

std::string columnName(std::size_t index) {
  std::string name;
  // There is no zero digit, hence the n - 1. Index 70 starts with n = 71: 70 % 26 = 18 gives "S",
  // then n = 2 gives "B" in front, so "BS".
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

CsvSheet parseCsv(std::string_view bytes, const CsvLimits& limits) {
  CsvSheet sheet;
  if (bytes.size() > limits.maxBytes) {
    sheet.refusal = "il file supera " + std::to_string(limits.maxBytes >> 20) +
                    " MB: non è il foglio di una trave";
    return sheet;
  }
  if (bytes.starts_with(utf8Bom)) bytes.remove_prefix(utf8Bom.size());
  // Declared out here because the view may point into it until the split is done.
  std::string converted;
  // One bad sequence makes the whole file Windows-1252; the two encodings are never mixed.
  if (!isUtf8(bytes)) {
    converted = fromWindows1252(bytes);
    bytes = converted;
  }
  sheet.refusal = controlRefusal(bytes);
  if (!sheet.refusal.empty()) return sheet;
  return Splitter(bytes, separatorOf(bytes), limits).split();
}

void appendCsvRow(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out.push_back(';');
    const std::string& cell = cells[i];
    // A comma alone needs no quotes, so "1000,5" is written bare.
    const bool quoted = cell.find_first_of(";\"\r\n") != std::string::npos ||
                        (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
    if (!quoted) {
      out += cell;
      continue;
    }
    out.push_back('"');
    for (char c : cell) {
      if (c == '"') out.push_back('"');
      out.push_back(c);
    }
    out.push_back('"');
  }
  out += "\r\n";
}

}  // namespace travex::spreadsheet
