// Screen primitives: the display test, framed boxes with shadow, saving and
// restoring screen regions, the continue prompt and the warning beep.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/ui.h"

namespace travex {

// 2000 saved cells, indexed from 1: character + 256 * attribute, modulo 65536.
struct ScreenSave {
  std::array<std::int16_t, 2001> cells{};
};

bool isMonochrome(const Ui& ui);
void drawFrame(Ui& ui, int left, int top, int right, int bottom, int foreground, int background,
               int shadow);
void saveRegion(Ui& ui, int left, int top, int right, int bottom, ScreenSave& buffer);
void restoreRegion(Ui& ui, int left, int top, int right, int bottom, const ScreenSave& buffer);
void waitForEnter(Ui& ui);
void warningBeep(Ui& ui);

// Writes a text at (row, column) with the cursor hidden, in the current colour.
void writeAt(Ui& ui, int row, int column, std::string_view cp437);

}  // namespace travex
