// Writing the fields of a beam data file to an open file through a buffer
// of fixed size. The first failed write stops the writer: nothing more is
// handed to the file, and the failure is kept to be reported once.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace travex {

class FieldWriter {
 public:
  explicit FieldWriter(platform::File& file) : file_(file) { pending_.reserve(bufferSize); }

  // A number field: its number text, one space and the comma.
  void number(float value);
  // A text field: the text as held, then the comma. A text that would not
  // read back as itself (a comma or carriage return in it, a space at
  // either end, a double quote first) is written between double quotes,
  // without any double quote of its own.
  void text(const std::string& text);
  // "EOF", then everything still held goes to the file.
  void finish();

  bool goesOn() const { return error_ == platform::RuntimeError::none; }
  platform::RuntimeError error() const { return error_; }

 private:
  static constexpr std::size_t bufferSize = 4096;
  void append(std::string_view bytes);
  void flush();

  platform::File& file_;
  std::string pending_;
  platform::RuntimeError error_ = platform::RuntimeError::none;
};

}  // namespace travex
