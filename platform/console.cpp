/*
 * Keeps the screen as one row-by-row array of cells, which writes at the cursor and direct cell
 * writes both change. Each cell write raises the generation, even when the cell gets the value it
 * had; moving the cursor or changing the colour does not.
 */
#include "platform/console.h"

#include <algorithm>

namespace travex::platform {

std::uint8_t colourAttribute(int foreground, int background) {
  // Foreground 16 on background 7 gives 7 * 16 + 0 + 128 = 0xF0.
  int attr = (background & 7) * 16 + (foreground & 15);
  if (foreground >= 16) attr += 128;
  return static_cast<std::uint8_t>(attr & 0xFF);
}

Console::Console() { clear(); }

void Console::setColour(int foreground, int background) {
  attr_ = colourAttribute(foreground, background);
}

void Console::clear() {
  cells_.fill(Cell{' ', attr_});
  row_ = 1;
  column_ = 1;
  pastEnd_ = false;
  ++generation_;
}

void Console::setCursor(int row, int column) {
  row_ = std::clamp(row, 1, screenRows);
  column_ = std::clamp(column, 1, screenColumns);
  pastEnd_ = false;
}

void Console::writeChar(std::uint8_t ch) {
  if (pastEnd_) return;
  // Positions count from 1 and the array from 0: (25, 80) is index 24 * 80 + 79 = 1999, the last.
  cells_[(row_ - 1) * screenColumns + (column_ - 1)] = Cell{ch, attr_};
  ++generation_;
  if (column_ < screenColumns) {
    ++column_;
  } else if (row_ < screenRows) {
    column_ = 1;
    ++row_;
  } else {
    // The cursor stays at (25, 80) before and after that cell is written; only this flag tells the
    // two apart.
    pastEnd_ = true;
  }
}

void Console::writeText(std::string_view cp437) {
  for (char c : cp437) writeChar(static_cast<std::uint8_t>(c));
}

Cell Console::cell(int row, int column) const {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns) return Cell{};
  return cells_[(row - 1) * screenColumns + (column - 1)];
}

void Console::setCell(int row, int column, Cell value) {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns) return;
  cells_[(row - 1) * screenColumns + (column - 1)] = value;
  ++generation_;
}

std::string Console::rowText(int row) const {
  std::string text;
  if (row < 1 || row > screenRows) return text;
  text.reserve(screenColumns);
  for (int c = 1; c <= screenColumns; ++c) text.push_back(static_cast<char>(cell(row, c).ch));
  return text;
}

}  // namespace travex::platform
