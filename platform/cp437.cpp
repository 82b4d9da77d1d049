/*
 * Converts text between code page 437 and UTF-8, going through Unicode code points one character
 * at a time. Towards UTF-8 a code indexes a table directly; the way back searches a sorted copy of
 * that same table, so the two directions cannot drift apart.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <utility>

namespace travex::platform {

namespace {

// Unicode -> code, sorted for a binary search; built once.
struct ReverseTable {
  std::array<std::pair<char32_t, std::uint8_t>, 256> entries{};
  ReverseTable() {
    for (int c = 0; c < 256; ++c) entries[c] = {cp437Unicode[c], static_cast<std::uint8_t>(c)};
    // Pairs sort by character and then by code, so if a character occurred twice its lowest code
    // would come first.
    std::sort(entries.begin(), entries.end());
  }
};

const ReverseTable& reverseTable() {
  // Built at the first call; the language makes this initialisation happen once even when threads
  // arrive together.
  static const ReverseTable table;
  return table;
}

}  // namespace

std::optional<std::uint8_t> unicodeToCp437(char32_t ch) {
  // Control characters keep their number and do not reach the table, whatever it holds for those
  // codes.
  if (ch < 0x20 || ch == 0x7F) return static_cast<std::uint8_t>(ch);
  if (ch < 0x7F) return static_cast<std::uint8_t>(ch);
  const auto& e = reverseTable().entries;
  // Code 0 is the smallest partner, so the search lands on the first entry for `ch` if there is
  // one, and otherwise on the next character or the end.
  auto it = std::lower_bound(e.begin(), e.end(), std::pair<char32_t, std::uint8_t>{ch, 0});
  if (it != e.end() && it->first == ch) return it->second;
  return std::nullopt;
}

// Each continuation byte carries six bits, the highest first: U+2588 becomes E2 96 88.
void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string cp437ToUtf8(std::string_view cp437) {
  std::string out;
  // A lower bound: characters past ASCII take two or more bytes, and the string grows for them.
  out.reserve(cp437.size());
  for (char c : cp437) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto b = static_cast<unsigned char>(utf8[i]);
    char32_t ch = 0;
    int extra = 0;
    if (b < 0x80) { ch = b; }
    else if ((b & 0xE0) == 0xC0) { ch = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { ch = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { ch = b & 0x07; extra = 3; }
    else { out.push_back('?'); ++i; continue; }
    ++i;
    // The test on `i` ends the loop at the end of the text when a sequence is cut short.
    for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) ch = (ch << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    auto code = unicodeToCp437(ch);
    out.push_back(code ? static_cast<char>(*code) : '?');
  }
  return out;
}

}  // namespace travex::platform
