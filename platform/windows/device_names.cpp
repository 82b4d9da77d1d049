#include "platform/windows/device_names.h"

#include <array>

namespace travex::platform {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

bool namesReservedDevice(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  base = base.substr(0, base.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  constexpr std::array<std::string_view, 6> devices{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : devices) {
    if (sameIgnoringCase(base, device)) return true;
  }
  // COM and LPT with a digit 0 to 9 or a superscript one, two or three
  // (UTF-8 C2 B9, C2 B2, C2 B3), as the system's naming rules list them.
  if (base.size() < 4) return false;
  const std::string_view port = base.substr(0, 3);
  if (!sameIgnoringCase(port, "COM") && !sameIgnoringCase(port, "LPT")) return false;
  const std::string_view digit = base.substr(3);
  if (digit.size() == 1) return digit[0] >= '0' && digit[0] <= '9';
  return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace travex::platform
