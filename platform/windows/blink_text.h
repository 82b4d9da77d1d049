// Blinking cells on a console that takes virtual-terminal sequences: the
// Win32 attribute has no blink (its bit 7 is the bright background), so the
// cells whose attribute has bit 7 are written again as text with their
// colours and SGR 5 (blink).
#pragma once

#include <string>

#include "platform/console.h"

namespace travex::platform {

// The sequences for the cells of screen row `row` (from 1) in columns
// first..last that blink: for each run of them a cursor move, the colours
// (ANSI order, bright foregrounds as 90-97) with blink, the characters as
// their Unicode; at the end the colours reset. "" when none blinks.
// `cells` holds the 80 cells of the row.
std::wstring blinkingCellsText(int row, const Cell* cells, int first, int last);

}  // namespace travex::platform
