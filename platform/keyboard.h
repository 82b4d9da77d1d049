// Keys as a PC keyboard gives them: a character code, or code 0 followed by
// the scan code of an extended key.
#pragma once

#include <cstdint>
#include <optional>

namespace travex::platform {

namespace scan {
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f2 = 60;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pgUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pgDn = 81;
inline constexpr std::uint8_t ins = 82;
inline constexpr std::uint8_t del = 83;
}  // namespace scan

namespace keycode {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t esc = 27;
}  // namespace keycode

// `code` is the first character code, `scan` the last: for a normal key both
// are the character code; for an extended key code is 0 and scan the scan
// code. A key with no PC code (and a character with no code page 437 code)
// arrives as the unknown key (0, 0), which every caller refuses.
struct Key {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;

  static constexpr Key character(std::uint8_t c) { return Key{c, c}; }
  static constexpr Key extended(std::uint8_t s) { return Key{0, s}; }
  static constexpr Key unknown() { return Key{0, 0}; }
  constexpr bool isExtended() const { return code == 0; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

inline constexpr Key keyEnter = Key::character(keycode::enter);
inline constexpr Key keyEsc = Key::character(keycode::esc);
inline constexpr Key keyBackspace = Key::character(keycode::backspace);
inline constexpr Key keyF1 = Key::extended(scan::f1);
inline constexpr Key keyHome = Key::extended(scan::home);
inline constexpr Key keyUp = Key::extended(scan::up);
inline constexpr Key keyPgUp = Key::extended(scan::pgUp);
inline constexpr Key keyLeft = Key::extended(scan::left);
inline constexpr Key keyRight = Key::extended(scan::right);
inline constexpr Key keyEnd = Key::extended(scan::end);
inline constexpr Key keyDown = Key::extended(scan::down);
inline constexpr Key keyPgDn = Key::extended(scan::pgDn);
inline constexpr Key keyIns = Key::extended(scan::ins);
inline constexpr Key keyDel = Key::extended(scan::del);

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key, without echo. What the user sees is the
  // display's business (platform/display.h): present it first.
  virtual Key waitKey() = 0;
  // The next key if one is waiting, without blocking.
  virtual std::optional<Key> pollKey() = 0;
};

}  // namespace travex::platform
