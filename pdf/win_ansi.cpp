/*
 * Turns UTF-8 text into WinAnsi bytes, measures those bytes in Helvetica and writes them as a PDF
 * string literal. The conversion has to come first: the measuring and the literal take each byte
 * as one WinAnsi code, so raw UTF-8 would be measured and shown as two or more characters for each
 * accented letter. The functions share two constant tables and keep no state between calls.
 */
#include "pdf/win_ansi.h"

#include <cstdint>

namespace travex::pdf {

namespace {

// WinAnsi's codes 0x80..0x9F, the characters they stand for (0 where none).
constexpr char32_t high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Helvetica's widths of the codes 32..255 in WinAnsi.
constexpr std::uint16_t widths[224] = {
    // 32..63: space ! " # $ % & ' ( ) * + , - . / 0..9 : ; < = > ?
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  //
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  //
    // 64..95: @ A..Z [ \ ] ^ _
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  //
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   //
    // 96..127: ` a..z { | } ~ (127 undefined)
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  //
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,    //
    // 128..159
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,  //
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,  //
    // 160..191
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,  //
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,  //
    // 192..223: À..ß
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,  //
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,   //
    // 224..255: à..ÿ
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,  //
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,  //
};

// WinAnsi agrees with Unicode on 0x20..0x7E and 0xA0..0xFF, so those pass by value. The rest is
// looked up in `high`, whose index is the code less 0x80: U+2013 stands at index 22 and becomes
// 0x96.
char winAnsiOf(char32_t c) {
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The zero entries are gaps, passed over so that U+0000 gives '?' and not the code of the first
  // gap.
  for (int k = 0; k < 32; ++k)
    if (high[k] != 0 && high[k] == c) return static_cast<char>(0x80 + k);
  return '?';
}

}  // namespace

std::string winAnsiFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The top bits of the lead byte give the length. A stray continuation byte (0x80..0xBF) or a
    // byte from 0xF8 up gives 0.
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // Checked before any follower is read, so the loop below stays inside the text.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool wellFormed = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      c = c << 6 | (next & 0x3F);
    }
    if (!wellFormed) {
      out += '?';
      // Only the lead byte is skipped, so the bytes after it are decoded afresh and a plain letter
      // among them survives.
      ++i;
      continue;
    }
    out += winAnsiOf(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The table starts at code 32, so code 255 reads its last entry, 223.
int helveticaWidth(unsigned char c) { return c < 32 ? 0 : widths[c - 32]; }

double helveticaTextWidth(std::string_view winAnsi, double size) {
  // Summed in whole thousandths and scaled once: "10" at size 10 is 1112 * 10 / 1000 = 11.12.
  long total = 0;
  for (char c : winAnsi) total += helveticaWidth(static_cast<unsigned char>(c));
  return static_cast<double>(total) * size / 1000;
}

std::string stringLiteral(std::string_view winAnsi) {
  std::string out = "(";
  for (char c : winAnsi) {
    // Unsigned, because a negative char would spoil the comparison and the shifts below.
    const auto u = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      // Three octal digits are written even for small values, so that a digit following in the
      // text is not read as part of the escape. 0xE0 is 3 * 64 + 4 * 8 + 0, hence \340.
      out += '\\';
      out += static_cast<char>('0' + (u >> 6));
      out += static_cast<char>('0' + ((u >> 3) & 7));
      out += static_cast<char>('0' + (u & 7));
    }
  }
  return out + ")";
}

}  // namespace travex::pdf
