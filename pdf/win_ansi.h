// Texts in the standard Helvetica of every PDF reader: no font is embedded,
// so a text is written in the WinAnsi encoding (accented letters included)
// and measured with Helvetica's own widths.
#pragma once

#include <string>
#include <string_view>

namespace travex::pdf {

// The WinAnsi bytes of a UTF-8 text; a character WinAnsi lacks, or a
// malformed sequence, becomes '?'.
std::string winAnsiFromUtf8(std::string_view utf8);

// The width of a WinAnsi character in Helvetica, in thousandths of the
// font size (0 for the codes WinAnsi leaves undefined).
int helveticaWidth(unsigned char c);

// The width of a WinAnsi text in Helvetica at this font size.
double helveticaTextWidth(std::string_view winAnsi, double size);

// Helvetica's cap height and descender, in fractions of the font size.
inline constexpr double helveticaCapHeight = 0.718;
inline constexpr double helveticaDescender = 0.207;

// A WinAnsi text as a PDF string literal: "(...)", with "(", ")" and "\"
// escaped and every byte outside printable ASCII as an octal escape, so
// that the file's content streams stay ASCII.
std::string stringLiteral(std::string_view winAnsi);

}  // namespace travex::pdf
