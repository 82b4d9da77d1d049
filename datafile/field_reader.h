// Reading the fields of a beam data file, one after another, from an open
// file: number fields and text fields separated by commas (or line ends),
// read through a fixed buffer so that any file, however long, is read in
// bounded memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace travex {

// The value of a number field's text: an optional sign, digits with an
// optional point and an optional exponent ("E" or "e", an optional sign and
// digits), stored as the nearest single. An empty text, a sign or a point
// alone give 0, and so does any text that is not such a number. A value
// beyond the largest single is stored as the largest single with its sign;
// one below the smallest gives 0 with its sign: never an infinity or a NaN.
float dataFileNumber(std::string_view text);

class FieldReader {
 public:
  explicit FieldReader(platform::File& file) : file_(file) {}

  // Reads the next number field into `value`. Once the reader has stopped
  // it reads nothing and leaves `value` as it is.
  void number(float& value);
  // Reads the next text field into `text`, cut to its first `width`
  // characters; trailing spaces are dropped after the cut. A field that
  // starts with a double quote runs to the next double quote and is taken
  // as it stands, commas and spaces included.
  void text(std::string& text, std::size_t width);
  // The same field read once into two texts, cut to two widths.
  void text(std::string& text, std::size_t width, std::string& wider, std::size_t widerWidth);

  // False once the end of the file or a read failure stopped the reader.
  bool goesOn() const { return error_ == platform::runtimeError::none; }
  // Why it stopped: "Input past end of file" when a field was still to be
  // read at the end of the file, or the code of the failed read.
  int error() const { return error_; }

  // The longest number text that is converted; a longer one is no number.
  static constexpr std::size_t maxNumberText = 256;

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
  int readError_ = platform::runtimeError::none;
  int error_ = platform::runtimeError::none;
};

}  // namespace travex
