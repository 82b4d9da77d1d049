// The text console as the rest of the program sees it: 25 rows x 80 columns
// of (code page 437 character, attribute byte), a current colour and a
// cursor. Pure code: a terminal backend shows it, a test reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace travex::platform {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Cursor shape as a range of scan lines of the character cell.
struct CursorShape {
  int firstLine = 12;
  int lastLine = 14;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};
inline constexpr CursorShape overwriteCursor{12, 14};
inline constexpr CursorShape insertCursor{1, 14};

// (background AND 7) * 16 + (foreground AND 15), + 128 for foreground >= 16.
std::uint8_t colourAttribute(int foreground, int background);

class Console {
 public:
  Console();

  // The display test's answer: true only for a display that shows no colour.
  bool monochrome() const { return monochrome_; }
  void setMonochrome(bool value) { monochrome_ = value; }

  void setColour(int foreground, int background);
  std::uint8_t currentAttribute() const { return attr_; }

  // Fills every cell with a blank in the current colour; the cursor goes
  // to (1, 1).
  void clear();

  // Rows and columns count from 1. A position outside the screen is
  // clamped to the nearest cell.
  void setCursor(int row, int column);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  void showCursor(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }
  void setCursorShape(CursorShape shape) { shape_ = shape; }
  CursorShape cursorShape() const { return shape_; }

  // Writes at the cursor in the current colour; the cursor moves right.
  // After column 80 it goes on at column 1 of the next row; after the last
  // cell of row 25 it stays there and later writes are dropped until the
  // cursor is placed again. Nothing is ever written outside the screen.
  void writeChar(std::uint8_t ch);
  void writeText(std::string_view cp437);

  // Direct cell access: neither moves the cursor nor uses the current
  // colour. Outside the screen a read gives a blank cell and a write is
  // ignored.
  Cell cell(int row, int column) const;
  void setCell(int row, int column, Cell value);

  // The characters of one row as code page 437 bytes (tests, diagnostics).
  std::string rowText(int row) const;

  // Every change of a cell bumps the generation, so that a backend knows
  // whether there is anything to send.
  std::uint64_t generation() const { return generation_; }

 private:
  std::array<Cell, screenRows * screenColumns> cells_{};
  std::uint8_t attr_ = 0x07;
  int row_ = 1;
  int column_ = 1;
  bool pastEnd_ = false;
  bool cursorVisible_ = false;
  CursorShape shape_ = overwriteCursor;
  bool monochrome_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace travex::platform
