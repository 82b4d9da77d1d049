#include "datafile/field_writer.h"

#include <cmath>

#include "model/number_text.h"

namespace travex {
namespace {

bool needsQuotes(const std::string& text) {
  if (text.empty()) return false;
  return text.front() == ' ' || text.front() == '"' || text.back() == ' ' ||
         text.find_first_of(",\r") != std::string::npos;
}

}  // namespace

void FieldWriter::append(std::string_view bytes) {
  if (!goesOn()) return;
  pending_.append(bytes);
  if (pending_.size() >= bufferSize) flush();
}

void FieldWriter::flush() {
  if (goesOn() && !pending_.empty()) error_ = file_.write(pending_);
  pending_.clear();
}

void FieldWriter::number(float value) {
  // Only a data file made by hand gives such a value (the screens refuse
  // it): recorded as the word it was read from.
  if (std::isnan(value)) {
    append(" nan");
  } else if (std::isinf(value)) {
    append(value < 0 ? "-inf" : " inf");
  } else {
    append(dataFileNumberText(value));
  }
  append(" ,");
}

void FieldWriter::text(const std::string& text) {
  if (!needsQuotes(text)) {
    append(text);
  } else {
    std::string quoted = "\"";
    for (char c : text)
      if (c != '"') quoted.push_back(c);
    quoted.push_back('"');
    append(quoted);
  }
  append(",");
}

void FieldWriter::finish() {
  append("EOF");
  flush();
}

}  // namespace travex
