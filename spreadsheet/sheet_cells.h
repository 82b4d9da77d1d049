// What a sheet's cells say: names matched loosely, numbers in the decimal
// comma or point of the sheet, texts turned into code page 437.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace travex::spreadsheet {

// The next character of UTF-8 text at `at`, which it passes; nothing (and
// `at` unmoved) where the bytes are no well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& at);

// The cell without the spaces (and tabs) at either end.
std::string_view trimmed(std::string_view cell);

// A key or column name as it is matched: up to a unit in brackets ("L (m)",
// "Q [kg/m]"), its letters in lower case without accents ("Luce" and "luce",
// "Proprietà" and "proprieta"), its digits, and nothing else (no spaces, no
// punctuation); a Greek gamma is "gamma".
std::string normalizedName(std::string_view cell);

// The decimal separator of a sheet's numbers. With the comma, a point only
// groups the thousands of the whole part ("1.234,5").
enum class Decimal { point, comma };

// A number cell: its text as the screens would hold it (a decimal point, no
// grouping, no "+"), and the nearest single (an infinity past the largest).
// An empty cell is the text "" and 0.
struct NumberCell {
  std::string text;
  float value = 0;
};

// Spaces around it aside: an optional sign, digits with an optional decimal
// separator, an optional exponent ("E" or "e", an optional sign, digits); a
// number with an exponent is held as the shortest plain decimal of its
// single. Nothing for any other cell.
std::optional<NumberCell> sheetNumber(std::string_view cell, Decimal decimal);

// The longest number text a cell may give.
inline constexpr std::size_t maxNumberCellText = 64;

// The shortest plain decimal (no exponent) that reads back as `value`,
// which must be finite: 0.1f -> "0.1", 1e7f -> "10000000".
std::string shortestText(float value);

// UTF-8 as code page 437; false when a character has no code there.
bool utf8ToCp437Checked(std::string_view utf8, std::string& cp437);
// The first character of the UTF-8 text that code page 437 lacks, as UTF-8.
std::string firstWithoutCp437(std::string_view utf8);

}  // namespace travex::spreadsheet
