/*
 * Produces the pieces of text that frame a PDF and leaves the writing to the caller, who passes in
 * the byte offsets. Objects must be opened before end() is called, since its table lists the
 * offsets recorded by then.
 */
#include "pdf/pdf_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/thousandths_text.h"

namespace travex::pdf {

std::string fileHeader() { return "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

std::string ObjectTable::open(int number, std::uint64_t offset) {
  const auto n = static_cast<std::size_t>(number);
  if (offsets_.size() < n) offsets_.resize(n, 0);
  offsets_[n - 1] = offset;
  return std::to_string(number) + " 0 obj\n";
}

std::string ObjectTable::end(std::uint64_t offset, int catalogue, int information) const {
  std::string out = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (std::uint64_t place : offsets_) {
    // Offset 0 can mark an unopened number because the header fills the file's first bytes; such a
    // number is listed as free.
    if (place == 0) {
      out += "0000000000 65535 f \n";
      continue;
    }
    // The format wants entries of exactly 20 bytes, the space before the line feed included.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(place));
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(catalogue) +
         " 0 R /Info " + std::to_string(information) + " 0 R >>\nstartxref\n" + std::to_string(offset) +
         "\n%%EOF\n";
  return out;
}

std::string decimal(double v) {
  const double scaled = std::round(v * 1000);
  constexpr double most = 1e15;
  // NaN becomes 0 and infinities become the limits, since casting them to an integer is undefined.
  const double kept = std::isnan(scaled) ? 0 : std::clamp(scaled, -most, most);
  return thousandthsText(static_cast<std::int64_t>(kept));
}

std::string rgbOperands(std::uint32_t rgb) {
  // For example, 0xFF8000 gives "1 .502 0".
  auto part = [&](int shift) { return decimal(static_cast<double>((rgb >> shift) & 0xFF) / 255); };
  return part(16) + " " + part(8) + " " + part(0);
}

}  // namespace travex::pdf
