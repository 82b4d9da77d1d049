/*
 * Draws frames, saves and restores rectangles of cells, writes text, and handles the Enter prompt
 * and the warning tone. Frames, shadows and restored regions are set cell by cell, so they leave
 * the cursor and the current colour alone, whereas writeAt uses and changes the cursor. saveRegion
 * and restoreRegion share one walk over the rectangle; the buffer stores no coordinates, so both
 * need the same bounds.
 */
#include "screen/primitives.h"

#include <cstddef>

namespace travex {

namespace {

constexpr std::uint8_t shadowAttribute = 8;

constexpr std::uint8_t topLeft = 218;
constexpr std::uint8_t bottomLeft = 192;
constexpr std::uint8_t topRight = 191;
constexpr std::uint8_t bottomRight = 217;
constexpr std::uint8_t horizontal = 196;
constexpr std::uint8_t vertical = 179;

// " Premi ", the Enter key's picture, " per continuare ".
constexpr std::string_view continuePrompt = " Premi \x11\xC4\xD9 per continuare ";
// Written from column 27, the 26 bytes fill columns 27 to 52.
static_assert(continuePrompt.size() == 26);

// Keeps the character, so what lies under the shadow stays readable.
void shade(Ui& ui, int row, int column) {
  platform::Cell cell = ui.console.cell(row, column);
  cell.attr = shadowAttribute;
  ui.console.setCell(row, column, cell);
}

// Calls visit(row, column, element) for every cell of the rectangle, row by
// row, never past the buffer's last element.
template <typename Visit>
void walkRegion(int left, int top, int right, int bottom, Visit visit) {
  std::size_t k = 1;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      // Tested before the visit: a rectangle of more than 2000 cells is cut short, and the rest is
      // neither saved nor restored.
      if (k >= ScreenSave{}.cells.size()) return;
      visit(r, c, k);
      ++k;
    }
  }
}

}  // namespace

bool isMonochrome(const Ui& ui) { return ui.console.monochrome(); }

void drawFrame(Ui& ui, int left, int top, int right, int bottom, int foreground, int background,
               int shadow) {
  // Foreground 0 on background 7 gives 112, or 0x70. The cells inside the border are left as they
  // were.
  const auto attr = static_cast<std::uint8_t>((foreground + 16 * background) & 0xFF);
  auto put = [&](int r, int c, std::uint8_t ch) { ui.console.setCell(r, c, platform::Cell{ch, attr}); };
  put(top, left, topLeft);
  put(bottom, left, bottomLeft);
  for (int c = left + 1; c <= right - 1; ++c) {
    put(top, c, horizontal);
    put(bottom, c, horizontal);
  }
  put(top, right, topRight);
  put(bottom, right, bottomRight);
  for (int r = top + 1; r <= bottom - 1; ++r) {
    put(r, left, vertical);
    put(r, right, vertical);
  }
  if (shadow == 0) return;
  // The shadow starts two columns in from the left and, below, one row down from the top, as if
  // the frame were lifted.
  for (int c = left + 2; c <= right + 2; ++c) shade(ui, bottom + 1, c);
  for (int r = top + 1; r <= bottom; ++r) {
    shade(ui, r, right + 1);
    shade(ui, r, right + 2);
  }
}

void saveRegion(Ui& ui, int left, int top, int right, int bottom, ScreenSave& buffer) {
  walkRegion(left, top, right, bottom, [&](int r, int c, std::size_t k) {
    const platform::Cell cell = ui.console.cell(r, c);
    // Character 65 with attribute 240 makes 65 + 61440 = 61505, stored as -4031; restoreRegion's
    // cast to unsigned gives 61505 again.
    buffer.cells[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(cell.ch + 256 * cell.attr));
  });
}

void restoreRegion(Ui& ui, int left, int top, int right, int bottom, const ScreenSave& buffer) {
  walkRegion(left, top, right, bottom, [&](int r, int c, std::size_t k) {
    const auto element = static_cast<std::uint16_t>(buffer.cells[k]);
    ui.console.setCell(r, c,
                       platform::Cell{static_cast<std::uint8_t>(element & 0xFF),
                                      static_cast<std::uint8_t>(element >> 8)});
  });
}

void waitForEnter(Ui& ui) {
  writeAt(ui, 23, 27, continuePrompt);
  // Other keys are dropped without a beep, and keys after Enter stay unread.
  while (nextKey(ui).code != platform::keycode::enter) {
  }
}

void warningBeep(Ui& ui) {
  ui.display.present();  // the screen that the tone answers
  ui.speaker.beep();
}

void writeAt(Ui& ui, int row, int column, std::string_view cp437) {
  ui.console.setCursor(row, column);
  ui.console.showCursor(false);
  ui.console.writeText(cp437);
}

}  // namespace travex
