/*
 * Turns a PC attribute byte into a colour pair and text flags. The same depth must go to
 * colourPairs and cellLook, because pair numbers mean different colours at different depths.
 * colourPairs takes its numbers from cellLook, so definitions and lookups agree.
 */
#include "platform/terminal/cell_look.h"

namespace travex::platform {

namespace {
// The two orders swap the red and blue bits: 1 becomes 4, 3 becomes 6, and 0, 2, 5 and 7 stay.
constexpr std::array<int, 8> pcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};
}

ColourDepth colourDepth(bool hasColours, int colours, int pairs) {
  if (!hasColours) return ColourDepth::none;
  // 8 backgrounds x 16 foregrounds, plus pair 0, which this depth leaves unused.
  if (colours >= 16 && pairs >= 129) return ColourDepth::sixteen;
  if (colours >= 8 && pairs >= 64) return ColourDepth::eight;
  return ColourDepth::none;
}

int ansiColour(int pcColour) { return pcToAnsi[pcColour & 7] + (pcColour & 8); }

CellLook cellLook(std::uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::sixteen:
      // 0x1F gives 1 + 16 + 15 = 32.
      look.pair = static_cast<short>(1 + bg * 16 + fg);
      break;
    case ColourDepth::eight:
      // Counting the foreground backwards puts 0x07 on pair 0. Bright colours share the plain
      // colour's pair, so 0x1F and 0x17 both give 8 and differ in bold.
      look.pair = static_cast<short>(bg * 8 + (7 - (fg & 7)));
      look.bold = (fg & 8) != 0;
      break;
    case ColourDepth::none:
      // As a monochrome adapter shows it: a background makes reverse video,
      // the bright bit bold; dark grey on black is dim.
      look.reverse = bg != 0;
      look.bold = (fg & 8) != 0 && fg != 8;
      look.dim = fg == 8;
      break;
  }
  return look;
}

std::vector<PairColours> colourPairs(ColourDepth depth) {
  std::vector<PairColours> pairs;
  for (int bg = 0; bg < 8; ++bg) {
    const int fgCount = depth == ColourDepth::sixteen ? 16 : depth == ColourDepth::eight ? 8 : 0;
    for (int fg = 0; fg < fgCount; ++fg) {
      CellLook look = cellLook(static_cast<std::uint8_t>(bg * 16 + fg), depth);
      if (look.pair == 0) continue;
      pairs.push_back({look.pair, static_cast<short>(ansiColour(fg)), static_cast<short>(ansiColour(bg))});
    }
  }
  return pairs;
}

bool takesCursorShapeSequence(std::string_view term, bool hasSsCapability) {
  if (hasSsCapability) return true;
  static constexpr std::array<std::string_view, 13> families{
      "xterm", "tmux", "rxvt", "screen", "vte", "gnome", "konsole", "alacritty",
      "foot",  "kitty", "st-",  "wezterm", "contour"};
  // Families match as prefixes, so "xterm-256color" counts. "st-" keeps its hyphen, and plain "st"
  // is compared whole below, so that "sterm" does not pass.
  for (std::string_view family : families) {
    if (term.substr(0, family.size()) == family) return true;
  }
  return term == "st";
}

}  // namespace travex::platform
