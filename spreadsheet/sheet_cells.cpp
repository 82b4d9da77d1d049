/*
 * Interprets the text of single cells: decodes UTF-8, reduces labels to plain names, parses
 * numbers as single-precision floats and converts text to code page 437. The functions that go
 * through characters all step with nextUtf8, which moves the position only on success. After a
 * failure they must therefore stop or step forward themselves.
 */
#include "spreadsheet/sheet_cells.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "platform/cp437.h"

namespace travex::spreadsheet {

namespace {

// The letter without its accent of the Latin-1 letters U+00C0..U+00FF; 0 for
// the signs among them.
constexpr std::string_view latinLetters{
    "aaaaaaaceeeeiiii"
    "dnooooo\0ouuuuy\0s"
    "aaaaaaaceeeeiiii"
    "dnooooo\0ouuuuy\0y",
    64};
// The index is the code point less 0xC0. The length is given by hand because a view built from the
// bare literal would end at its first zero.
static_assert(latinLetters.size() == 64);

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The position must lie inside the text, as the lead byte is read unchecked. On success it moves
// past the character; on failure it stays.
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return char32_t{lead};
  }
  int more = 0;
  char32_t ch = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, ch = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, ch = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, ch = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // The sequence needs more + 1 bytes: a three-byte lead with only two bytes left is refused
  // before anything past the end is read.
  if (text.size() - at <= static_cast<std::size_t>(more)) return std::nullopt;
  for (int k = 1; k <= more; ++k) {
    const std::uint8_t next = byte(at + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    ch = (ch << 6) | (next & 0x3F);
  }
  // Refuses characters written longer than needed (C0 80 would give 0, below 0x80), surrogates,
  // and codes past the Unicode range.
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(more) + 1;
  return ch;
}

// The result is a view into the caller's text. Only spaces and tabs go; a non-breaking space
// stays.
std::string_view trimmed(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  return cell;
}

// Keeps letters and digits in lower case and drops the rest, so that spacing, case and accents
// make no difference: "Scala Momento (x)" becomes "scalamomento".
std::string normalizedName(std::string_view cell) {
  std::string name;
  for (std::size_t at = 0; at < cell.size();) {
    const std::optional<char32_t> ch = nextUtf8(cell, at);
    if (!ch) {
      // Without this step a bad byte would hold the loop in place for ever.
      ++at;
      continue;
    }
    const char32_t c = *ch;
    if (c == '(' || c == '[') break;
    if (c >= 'A' && c <= 'Z') {
      name.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      name.push_back(static_cast<char>(c));
    } else if (c >= 0xC0 && c <= 0xFF && latinLetters[c - 0xC0] != '\0') {
      name.push_back(latinLetters[c - 0xC0]);
    } else if (c == 0x03B3 || c == 0x0393) {
      name += "gamma";
    }
  }
  return name;
}

// A blank cell gives a default NumberCell, while text that is no number gives nullopt. With a
// decimal comma "1.234,50" is read as 1234.5 and its text is "1234.50".
std::optional<NumberCell> sheetNumber(std::string_view cell, Decimal decimal) {
  cell = trimmed(cell);
  if (cell.empty()) return NumberCell{};
  std::size_t at = 0;
  bool negative = false;
  if (cell[at] == '+' || cell[at] == '-') negative = cell[at++] == '-';
  const char decimalMark = decimal == Decimal::comma ? ',' : '.';
  std::string whole, fraction;
  bool marked = false;
  // The whole part, with the thousands grouped by points after a decimal
  // comma: the first group of one to three digits, every other of three.
  std::size_t groupDigits = 0;
  bool grouped = false;
  for (; at < cell.size(); ++at) {
    const char c = cell[at];
    if (isDigit(c)) {
      whole.push_back(c);
      ++groupDigits;
    } else if (decimal == Decimal::comma && c == '.') {
      // A point must follow a complete group: "1234.567" is refused here for its four digits,
      // "1.23.456" for the two in its middle.
      if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3)) return std::nullopt;
      grouped = true;
      groupDigits = 0;
    } else {
      break;
    }
  }
  // The last group has no point after it, so it is tested here: "12.34" is refused.
  if (grouped && groupDigits != 3) return std::nullopt;
  if (at < cell.size() && cell[at] == decimalMark) {
    marked = true;
    for (++at; at < cell.size() && isDigit(cell[at]); ++at) fraction.push_back(cell[at]);
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  std::string exponent;
  if (at < cell.size() && (cell[at] == 'E' || cell[at] == 'e')) {
    ++at;
    if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) exponent.push_back(cell[at++]);
    const std::size_t digitsFrom = at;
    for (; at < cell.size() && isDigit(cell[at]); ++at) exponent.push_back(cell[at]);
    if (at == digitsFrom) return std::nullopt;
  }
  // Anything left over, such as a unit after the number, refuses the cell.
  if (at != cell.size()) return std::nullopt;

  // Built with a digit on both sides of the point, and without the sign, which is applied at the
  // end.
  std::string plain = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
  if (!exponent.empty()) plain += "e" + exponent;
  float magnitude = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    // Past the singles either way: the decimal order of the first digit
    // that is not zero tells which.
    const std::size_t lead = whole.find_first_not_of('0');
    // For "1e50" the order is 1 + 50 = 51, so infinity; for "0.001e-50" it is -2 - 50 = -52, so
    // zero.
    long order = lead != std::string::npos ? static_cast<long>(whole.size() - lead)
                                           : -static_cast<long>(fraction.find_first_not_of('0'));
    long power = 0;
    for (char c : exponent) {
      // The bound keeps a very long exponent from overflowing; its size no longer matters by then.
      if (isDigit(c) && power < 100000) power = power * 10 + (c - '0');
    }
    order += !exponent.empty() && exponent[0] == '-' ? -power : power;
    magnitude = order > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;
  }
  NumberCell n;
  n.value = negative ? -magnitude : magnitude;
  // With an exponent the text is written out anew, "1,5e3" as "1500", or left as typed when the
  // value is infinite. Without one the typed digits are kept, trailing zeros included.
  if (!exponent.empty()) {
    n.text = std::isfinite(n.value) ? shortestText(n.value) : std::string(cell);
  } else {
    n.text = (negative ? "-" : "") + whole + (marked ? "." + fraction : "");
  }
  return n;
}

std::string shortestText(float value) {
  // Fixed notation without a precision gives the fewest digits that read back as the same float;
  // for finite values that is under 50 characters, sign included.
  char digits[64];
  const auto done = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  return std::string(digits, done.ptr);
}

// On false the output holds the characters converted before the bad one, so it is usable only
// after true.
bool utf8ToCp437Checked(std::string_view utf8, std::string& cp437) {
  cp437.clear();
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> ch = nextUtf8(utf8, at);
    if (!ch) return false;
    const std::optional<std::uint8_t> code = platform::unicodeToCp437(*ch);
    if (!code) return false;
    cp437.push_back(static_cast<char>(*code));
  }
  return true;
}

// Gives the bytes of the first character that utf8ToCp437Checked would stop at, "?" for malformed
// UTF-8, and "" when the whole text converts.
std::string firstWithoutCp437(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t from = at;
    const std::optional<char32_t> ch = nextUtf8(utf8, at);
    if (!ch) return "?";
    if (!platform::unicodeToCp437(*ch)) return std::string(utf8.substr(from, at - from));
  }
  return {};
}

}  // namespace travex::spreadsheet
