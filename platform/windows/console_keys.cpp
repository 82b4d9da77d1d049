#include "platform/windows/console_keys.h"

#include "platform/cp437.h"

namespace travex::platform {
namespace {

// The virtual keys that stand alone give no key (winuser.h values).
constexpr std::uint16_t vkBack = 0x08;
constexpr std::uint16_t vkTab = 0x09;
constexpr std::uint16_t vkReturn = 0x0D;
constexpr std::uint16_t vkEscape = 0x1B;
constexpr std::uint16_t vkShift = 0x10;
constexpr std::uint16_t vkControl = 0x11;
constexpr std::uint16_t vkMenu = 0x12;
constexpr std::uint16_t vkPause = 0x13;
constexpr std::uint16_t vkCapital = 0x14;
constexpr std::uint16_t vkNumLock = 0x90;
constexpr std::uint16_t vkScroll = 0x91;
constexpr std::uint16_t vkLeftWin = 0x5B;
constexpr std::uint16_t vkRightWin = 0x5C;
constexpr std::uint16_t vkApps = 0x5D;
constexpr std::uint16_t vkLeftShift = 0xA0;
constexpr std::uint16_t vkRightMenu = 0xA5;

bool standsAlone(std::uint16_t vk) {
  return vk == vkShift || vk == vkControl || vk == vkMenu || vk == vkPause || vk == vkCapital || vk == vkNumLock ||
         vk == vkScroll || vk == vkLeftWin || vk == vkRightWin || vk == vkApps ||
         (vk >= vkLeftShift && vk <= vkRightMenu);
}

std::optional<Key> characterKey(char16_t ch) {
  if (ch >= 0xD800 && ch <= 0xDFFF) return Key::unknown();
  const std::optional<std::uint8_t> code = unicodeToCp437(ch);
  if (!code || *code == 0) return Key::unknown();
  return Key::character(*code);
}

// The PC scan code of an extended key that came without one (Wine's
// console leaves it out for some terminal sequences, Home and End among them).
std::uint8_t scanOfVirtualKey(std::uint16_t vk) {
  struct Pair {
    std::uint16_t virtualKey;
    std::uint8_t scan;
  };
  constexpr Pair pairs[] = {
      {0x21, scan::pgUp}, {0x22, scan::pgDn}, {0x23, scan::end},  {0x24, scan::home}, {0x25, scan::left},
      {0x26, scan::up},   {0x27, scan::right}, {0x28, scan::down}, {0x2D, scan::ins},  {0x2E, scan::del},
  };
  for (const Pair& p : pairs) {
    if (p.virtualKey == vk) return p.scan;
  }
  constexpr std::uint16_t vkF1 = 0x70, vkF10 = 0x79;
  if (vk >= vkF1 && vk <= vkF10) return static_cast<std::uint8_t>(scan::f1 + (vk - vkF1));
  return 0;
}

}  // namespace

std::optional<Key> pcKeyOf(const ConsoleKeyEvent& event) {
  if (!event.keyDown) {
    // Alt held while digits are typed on the keypad: the character comes
    // with the release of Alt.
    if (event.virtualKey == vkMenu && event.character != 0) return characterKey(event.character);
    return std::nullopt;
  }
  if (standsAlone(event.virtualKey)) return std::nullopt;
  if (event.character != 0) return characterKey(event.character);
  // The keys with a control character, should a console leave it out
  // (Wine's gives Esc without its character).
  switch (event.virtualKey) {
    case vkBack: return keyBackspace;
    case vkTab: return Key::character(9);
    case vkReturn: return keyEnter;
    case vkEscape: return keyEsc;
    default: break;
  }
  std::uint8_t scan = static_cast<std::uint8_t>(event.scanCode & 0xFF);
  if (scan == 0) scan = scanOfVirtualKey(event.virtualKey);
  if (scan == 0) return Key::unknown();
  // F11 and F12 came after the first PC keyboards: their key codes are
  // not their scan codes.
  constexpr std::uint8_t f11Scan = 87, f12Scan = 88, f11Code = 133, f12Code = 134;
  if (scan == f11Scan) return Key::extended(f11Code);
  if (scan == f12Scan) return Key::extended(f12Code);
  return Key::extended(scan);
}

}  // namespace travex::platform
