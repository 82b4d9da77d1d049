// How a console cell's attribute byte looks on a terminal: the colour pair,
// bold, blink, reverse; and how the cursor shape is shown. Pure code, so
// that the choices are tested without a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace travex::platform {

// What the terminal can show: no colour, 8 colours (bright foregrounds
// become bold), or 16 and more (the real bright colours).
enum class ColourDepth { none, eight, sixteen };
ColourDepth colourDepth(bool hasColours, int colours, int pairs);

// PC colour order (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8-15 bright) to the terminal's ANSI order.
int ansiColour(int pcColour);

struct CellLook {
  short pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool dim = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};
CellLook cellLook(std::uint8_t attr, ColourDepth depth);

// The colour pairs to define, as terminal colour numbers. With 8 colours
// pair 0 (the terminal's default pair, light grey on black) is used for
// attribute 0x07, so that 64 pairs suffice.
struct PairColours {
  short pair;
  short foreground;
  short background;
};
std::vector<PairColours> colourPairs(ColourDepth depth);

// Whether the terminal takes the DECSCUSR cursor-shape sequence
// (ESC [ n SP q): xterm and its descendants, tmux, rxvt and those that say
// so in terminfo (the Ss capability).
bool takesCursorShapeSequence(std::string_view term, bool hasSsCapability);

// DECSCUSR for the overwrite (underline) and insert (block) shapes, and the
// terminal's default shape.
inline constexpr std::string_view overwriteShapeSequence = "\x1b[4 q";
inline constexpr std::string_view insertShapeSequence = "\x1b[2 q";
inline constexpr std::string_view defaultShapeSequence = "\x1b[0 q";

}  // namespace travex::platform
