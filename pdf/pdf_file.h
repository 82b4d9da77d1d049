// The frame of a PDF file: its header, numbered objects whose places are
// recorded as they are written, and the cross-reference table, trailer and
// end. The caller writes the bytes and counts them; nothing here holds a
// file, so that a drawing can be streamed through any buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace travex::pdf {

// The header: the version, and a comment of four bytes above 127 that tells
// a reader the file is binary.
std::string fileHeader();

class ObjectTable {
 public:
  // The text that opens object `number` (from 1), which begins `offset`
  // bytes into the file.
  std::string open(int number, std::uint64_t offset);
  // The cross-reference table of every object opened, the trailer naming
  // the catalogue and the document information, and the end of the file,
  // for a table that begins `offset` bytes into the file.
  std::string end(std::uint64_t offset, int catalogue, int information) const;

 private:
  std::vector<std::uint64_t> offsets_;  // element n - 1 for object n; 0 when not opened
};

// A number as a content stream writes it: at most three decimals, the
// shortest form (".5", "-12.25", "0"), never an exponent.
std::string decimal(double v);

// The operands of a colour: "r g b" in fractions of 255.
std::string rgbOperands(std::uint32_t rgb);

}  // namespace travex::pdf
