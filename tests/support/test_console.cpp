/*
 * Feeds scripted keys to a screen under test and reads the console's cells back as UTF-8.
 */
#include "tests/support/test_console.h"

#include "platform/cp437.h"

namespace travex::testing {

platform::Key ScriptedKeyboard::waitKey() {
  if (keys_.empty()) throw ScriptExhausted();
  platform::Key key = keys_.front();
  keys_.pop_front();
  ++taken_;
  return key;
}

std::optional<platform::Key> ScriptedKeyboard::pollKey() {
  // Polling an empty script is no error; only waitKey throws.
  if (keys_.empty()) return std::nullopt;
  return waitKey();
}

void ScriptedKeyboard::type(std::string_view cp437) {
  // The cast keeps bytes from 0x80 up from turning negative.
  for (char c : cp437) press(platform::Key::character(static_cast<std::uint8_t>(c)));
}

std::string TestConsole::row(int r) const { return platform::cp437ToUtf8(console.rowText(r)); }

std::string TestConsole::text(int r, int first, int last) const {
  std::string raw = console.rowText(r);
  if (first < 1) first = 1;
  if (last > platform::screenColumns) last = platform::screenColumns;
  if (raw.empty() || last < first) return {};
  // Cut before converting: one code page 437 byte is one column, but may become several UTF-8
  // bytes.
  return platform::cp437ToUtf8(std::string_view(raw).substr(first - 1, last - first + 1));
}

std::string TestConsole::screen() const {
  std::string out;
  for (int r = 1; r <= platform::screenRows; ++r) {
    out += row(r);
    if (r < platform::screenRows) out += '\n';
  }
  return out;
}

}  // namespace travex::testing
