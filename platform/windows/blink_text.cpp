/*
 * Walks the columns once, appending to one string: a cursor move only after a gap, a colour
 * sequence only after a gap or an attribute change, so adjacent like cells share both.
 */
#include "platform/windows/blink_text.h"

#include "platform/cp437.h"

namespace travex::platform {
namespace {

// PC colour order (blue 1, red 4) to ANSI's (red 1, blue 4).
constexpr int ansiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t blinkBit = 0x80;

std::wstring coloursOf(std::uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const int fgCode = (fg >= 8 ? 90 : 30) + ansiOfPc[fg & 7];
  // The leading 0 clears the previous run's colours. 0x9E gives 90 + 3 = 93 and 40 + 4 = 44.
  return L"\x1b[0;5;" + std::to_wstring(fgCode) + L";" + std::to_wstring(40 + ansiOfPc[bg]) + L"m";
}

}  // namespace

std::wstring blinkingCellsText(int row, const Cell* cells, int first, int last) {
  std::wstring text;
  int previous = -1;
  for (int c = first; c <= last; ++c) {
    const Cell cell = cells[c - 1];
    if ((cell.attr & blinkBit) == 0) continue;
    // Columns count from 1, so the starting value -1 makes the first blinking cell get its move.
    if (c != previous + 1) text += L"\x1b[" + std::to_wstring(row) + L";" + std::to_wstring(c) + L"H";
    if (previous < 0 || c != previous + 1 || cells[previous - 1].attr != cell.attr) text += coloursOf(cell.attr);
    text += static_cast<wchar_t>(cp437ToUnicode(cell.ch));
    previous = c;
  }
  if (!text.empty()) text += L"\x1b[0m";
  return text;
}

}  // namespace travex::platform
