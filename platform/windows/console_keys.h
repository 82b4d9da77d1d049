// The keys of the Win32 console's key events as a PC keyboard gives them:
// the extended keys by their scan code (the console passes the PC scan code
// itself), the other keys by their character through code page 437.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace travex::platform {

// The fields of a KEY_EVENT_RECORD that decide the key.
struct ConsoleKeyEvent {
  bool keyDown = true;
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  char16_t character = 0;  // UTF-16 unit, 0 for none
  std::uint32_t controlKeys = 0;
};

// The PC key of one event, or nothing for an event that is no key press
// (a release, Shift, Ctrl, Alt or a lock key alone). A character with no
// code page 437 code, or half of a surrogate pair, is the unknown key. Alt
// and digits on the keypad give their character when Alt is released.
std::optional<Key> pcKeyOf(const ConsoleKeyEvent& event);

}  // namespace travex::platform
