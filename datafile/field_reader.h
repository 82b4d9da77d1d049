// Reading the fields of a beam data file, one after another, from an open
// file: number fields and text fields separated by commas (or line ends),
// read through a fixed buffer so that any file, however long, is read in
// bounded memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace travex {

// What a number field's text says. A number (an optional sign, digits with
// an optional point and an optional exponent: "E" or "e", an optional sign
// and digits) is stored as the nearest single, an infinity past the largest
// single and 0 with its sign below the smallest; the words nan, inf and
// infinity (in either case, with an optional sign) stand for no number and
// the infinities; an empty text gives 0. Any other text is no number
// (`isNumber` false): its value is what the field editor makes of it when
// it stands in a number field (see numberAsTyped), "not a number" when the
// field would refuse it.
struct NumberField {
  float value = 0;
  bool isNumber = true;
};
NumberField readNumberField(std::string_view text);
inline float dataFileNumber(std::string_view text) { return readNumberField(text).value; }

// Whether the text recorded for a value reads as the number recorded for
// it, to the 7 significant digits the file keeps: read as a number field
// ("1E+39", "nan"), or, when it holds only the characters a number field
// takes, as the field makes of it ("- 5", "5."); an empty text reads as 0.
// Every file the programs write agrees so; "5x", or the text 5 beside the
// number 1E+39, does not.
bool textReadsAs(std::string_view text, float number);

// A number field whose text is no number: where its value went, and the
// text (up to keptNumberText characters).
struct NotANumber {
  const float* value;
  std::string text;
};

class FieldReader {
 public:
  explicit FieldReader(platform::File& file) : file_(file) {}

  // Reads the next number field into `value`. Once the reader has stopped
  // it reads nothing and leaves `value` as it is. A text that is no number
  // is listed in notNumbers(), unless `listed` is false (a field passed over).
  void number(float& value, bool listed = true);
  // The text of the last number field read, up to keptNumberText characters.
  const std::string& lastNumberText() const { return lastNumberText_; }
  // Reads the next text field into `text`, cut to its first `width`
  // characters; trailing spaces are dropped after the cut. A field that
  // starts with a double quote runs to the next double quote and is taken
  // as it stands, commas and spaces included.
  void text(std::string& text, std::size_t width);
  // The same field read once into two texts, cut to two widths.
  void text(std::string& text, std::size_t width, std::string& wider, std::size_t widerWidth);

  // False once the end of the file or a read failure stopped the reader.
  bool goesOn() const { return error_ == platform::RuntimeError::none; }
  // Why it stopped: "Input past end of file" when a field was still to be
  // read at the end of the file, or the code of the failed read.
  platform::RuntimeError error() const { return error_; }

  // The number fields read so far whose text is no number, in file order.
  const std::vector<NotANumber>& notNumbers() const { return notNumbers_; }

  // The longest number text that is converted; a longer one is no number.
  static constexpr std::size_t maxNumberText = 256;
  static constexpr std::size_t keptNumberText = 64;

 private:
  static constexpr int endOfFile = -1;
  static constexpr std::size_t bufferSize = 4096;

  int peek();
  void advance() { ++next_; }
  void skipSpaces();
  // Skips spaces, then consumes a comma, or a carriage return with the
  // line feed after it; any other character is left for the next field.
  void endField();
  // Consumes a carriage return and the line feed after it, if any.
  void consumeLineEnd();
  // True when a field starts here; false, with the reader stopped, at the
  // end of the file.
  bool fieldStarts();

  platform::File& file_;
  char buffer_[bufferSize];
  std::size_t next_ = 0, held_ = 0;
  bool atEnd_ = false;
  platform::RuntimeError readError_ = platform::RuntimeError::none;
  platform::RuntimeError error_ = platform::RuntimeError::none;
  std::vector<NotANumber> notNumbers_;
  std::string lastNumberText_;
};

}  // namespace travex
