/*
 * Turns a stream of separated fields into singles and strings. A number field is collected byte by
 * byte, its form is checked, and only then is it converted; text in another form is tried as a
 * word and then as typed input. Both kinds of field read go through one character of look-ahead
 * over a refillable buffer, and they consume the separator behind the field, so the next read
 * begins at the next field. Running out of input is remembered first and becomes the reader's
 * error only when a further field is requested.
 */
#include "datafile/field_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "model/acceptance.h"
#include "model/number_text.h"
#include "model/typed_number.h"

namespace travex {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the digits of a number text stand: the shape of the text, checked.
struct NumberShape {
  bool valid = false;
  bool negative = false;
  std::size_t unsignedStart = 0;  // first character after the sign
  int integerDigits = 0;          // integer digits after the leading zeros
  int fractionZeros = 0;          // zeros after the point before the first other digit
  bool nonZero = false;           // a digit other than 0 was seen
  long exponent = 0;              // saturated far beyond any single
};

// Walks the text once from left to right and leaves `valid` false at the first thing that doesn't
// fit. The digit counts serve only to judge the size of a number that the conversion rejects as
// out of range.
NumberShape shapeOf(std::string_view text) {
  NumberShape shape;
  std::size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) shape.negative = text[p++] == '-';
  shape.unsignedStart = p;
  int digits = 0;
  for (; p < text.size() && isDigit(text[p]); ++p, ++digits) {
    if (text[p] != '0') shape.nonZero = true;
    // Leading zeros don't count: "007.5" gives 1 integer digit.
    if (shape.nonZero) ++shape.integerDigits;
  }
  if (p < text.size() && text[p] == '.') {
    for (++p; p < text.size() && isDigit(text[p]); ++p, ++digits) {
      if (text[p] != '0') shape.nonZero = true;
      // Counting stops at the first nonzero digit, including one before the point, so "0.0012"
      // gives 2 and "10.05" gives 0.
      if (!shape.nonZero) ++shape.fractionZeros;
    }
  }
  if (digits == 0) return shape;  // "", "-", "." and the like: no digits
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negativeExponent = text[p++] == '-';
    const std::size_t exponentStart = p;
    for (; p < text.size() && isDigit(text[p]); ++p) {
      // Stopping the growth here keeps a long exponent from overflowing: "99999999999" ends as
      // 9999999, while the remaining digits are still consumed.
      if (shape.exponent < 1000000) shape.exponent = shape.exponent * 10 + (text[p] - '0');
    }
    if (p == exponentStart) return shape;  // "E" without digits
    if (negativeExponent) shape.exponent = -shape.exponent;
  }
  // Characters left over make the text invalid, as the "x" in "12x" does.
  shape.valid = p == text.size();
  return shape;
}

}  // namespace

namespace {

// nan, inf or infinity in either case, after an optional sign.
std::optional<float> numberWord(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::string word(text);
  toCapitals(word);
  constexpr float infinity = std::numeric_limits<float>::infinity();
  // The sign of a nan is dropped, while an infinity keeps its sign.
  if (word == "NAN") return std::numeric_limits<float>::quiet_NaN();
  if (word == "INF" || word == "INFINITY") return negative ? -infinity : infinity;
  return std::nullopt;
}

}  // namespace

NumberField readNumberField(std::string_view text) {
  if (text.empty()) return {0, true};
  const NumberShape shape = shapeOf(text);
  if (!shape.valid) {
    // The words come before the typed reading because they count as numbers, whereas a typed
    // result is returned with `isNumber` false.
    if (const std::optional<float> word = numberWord(text)) return {*word, true};
    const std::optional<float> typed = numberAsTyped(text);
    return {typed ? *typed : std::numeric_limits<float>::quiet_NaN(), false};
  }
  float magnitude = 0;
  // from_chars takes no leading plus, so the conversion starts after either sign and the minus is
  // applied at the end.
  const char* first = text.data() + shape.unsignedStart;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Far beyond the singles: the decimal order says which way.
    const long order = (shape.integerDigits > 0 ? shape.integerDigits : -shape.fractionZeros) + shape.exponent;
    magnitude = shape.nonZero && order > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (error != std::errc() || end != last) {
    return {std::numeric_limits<float>::quiet_NaN(), false};
  }
  // Negating the magnitude also keeps the sign of a zero, so "-1E-60" gives -0.
  return {shape.negative ? -magnitude : magnitude, true};
}

namespace {

bool sameToSevenDigits(float a, float b) {
  // A nan never equals itself, so two of them need their own test; equal infinities already pass
  // by ==.
  if (a == b || (std::isnan(a) && std::isnan(b))) return true;
  return std::isfinite(a) && std::isfinite(b) && dataFileNumberText(a) == dataFileNumberText(b);
}

}  // namespace

bool textReadsAs(std::string_view text, float number) {
  const NumberField read = readNumberField(text);
  if (read.isNumber && sameToSevenDigits(read.value, number)) return true;
  // Without this filter "5x" could match 5 through the typed reading.
  if (text.find_first_not_of("0123456789.- ") != std::string_view::npos) return false;
  const std::optional<float> typed = numberAsTyped(text);
  return typed && sameToSevenDigits(*typed, number);
}

// Returns the next byte without consuming it, refilling the buffer once it is used up. Call
// advance() only after this has returned a byte, or `next_` would run past `held_`.
int FieldReader::peek() {
  if (next_ == held_) {
    if (atEnd_) return endOfFile;
    next_ = held_ = 0;
    const platform::RuntimeError failed = file_.read(buffer_, bufferSize, held_);
    if (failed != platform::RuntimeError::none) readError_ = failed;
    if (failed != platform::RuntimeError::none || held_ == 0) {
      held_ = 0;
      // Makes the end final: later calls return at once and don't touch the file again.
      atEnd_ = true;
      return endOfFile;
    }
  }
  // The cast keeps the byte 0xFF from looking like endOfFile, which is -1.
  return static_cast<unsigned char>(buffer_[next_]);
}

void FieldReader::skipSpaces() {
  while (peek() == ' ') advance();
}

void FieldReader::consumeLineEnd() {
  advance();
  if (peek() == '\n') advance();
}

void FieldReader::endField() {
  skipSpaces();
  const int c = peek();
  if (c == ',') {
    advance();
  } else if (c == '\r') {
    consumeLineEnd();
  }
}

bool FieldReader::fieldStarts() {
  if (!goesOn()) return false;
  skipSpaces();
  if (peek() != endOfFile) return true;
  // A failed read takes precedence over the plain end of the file.
  error_ = readError_ != platform::RuntimeError::none ? readError_ : platform::RuntimeError::inputPastEnd;
  return false;
}

void FieldReader::number(float& value, bool listed) {
  if (!fieldStarts()) return;
  char collected[maxNumberText];
  std::size_t size = 0;
  bool tooLong = false;
  for (int c = peek(); c != endOfFile && c != ' ' && c != ',' && c != '\r'; c = peek()) {
    if (size < maxNumberText) {
      collected[size++] = static_cast<char>(c);
    } else {
      // The excess is still consumed, so the next field starts in the right place.
      tooLong = true;
    }
    advance();
  }
  endField();
  const std::string_view text(collected, size);
  lastNumberText_.assign(text.substr(0, keptNumberText));
  const NumberField read = tooLong ? NumberField{std::numeric_limits<float>::quiet_NaN(), false} : readNumberField(text);
  value = read.value;
  // The address of the caller's variable is stored, so that variable must outlive any use of the
  // entry through its pointer.
  if (!read.isNumber && listed) notNumbers_.push_back({&value, std::string(text.substr(0, keptNumberText))});
}

void FieldReader::text(std::string& text, std::size_t width) {
  std::string unused;
  this->text(text, width, unused, 0);
}

void FieldReader::text(std::string& text, std::size_t width, std::string& wider, std::size_t widerWidth) {
  if (!fieldStarts()) return;
  // Clearing waits until a field is known to start, so a stopped reader leaves both strings as
  // they were.
  text.clear();
  wider.clear();
  const auto keep = [&](int c) {
    // Each string stops growing at its own width, but the input advances regardless, so an
    // overlong field is consumed whole.
    if (text.size() < width) text.push_back(static_cast<char>(c));
    if (wider.size() < widerWidth) wider.push_back(static_cast<char>(c));
    advance();
  };
  if (peek() == '"') {
    advance();
    for (int c = peek(); c != endOfFile && c != '"'; c = peek()) keep(c);
    if (peek() == '"') advance();
    endField();
    return;
  }
  for (int c = peek(); c != endOfFile && c != ',' && c != '\r'; c = peek()) keep(c);
  // Trailing spaces are already part of the collected text, so only the separator is left to
  // consume.
  if (peek() == ',') {
    advance();
  } else if (peek() == '\r') {
    consumeLineEnd();
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!wider.empty() && wider.back() == ' ') wider.pop_back();
}

}  // namespace travex
