// Strict readers of the two drawing files, written from the file formats
// alone: they count the line entities and report the first thing that is
// not as the format says.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace travex::hardening {

struct DrawingCount {
  std::uint64_t lines = 0;
  std::string fault;  // "" when the whole file is well formed
};

// An ASCII DXF file of one ENTITIES section of LINE entities on layer 0:
// group code and value lines ended by LF, the last ("EOF") by CR LF.
inline DrawingCount readDxfLines(std::string_view bytes) {
  DrawingCount out;
  std::size_t at = 0;
  std::uint64_t lineNumber = 0;
  auto next = [&](std::string_view& line) {
    if (at >= bytes.size()) return false;
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    line = bytes.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    return true;
  };
  auto fail = [&](const std::string& what) {
    if (out.fault.empty()) out.fault = "line " + std::to_string(lineNumber) + ": " + what;
    return out;
  };
  auto expect = [&](std::string_view wanted) {
    std::string_view line;
    if (!next(line)) return false;
    return line == wanted;
  };
  auto number = [&](std::string_view code) {
    if (!expect(code)) return false;
    std::string_view line;
    if (!next(line) || line.empty() || line.size() > 16) return false;
    std::string text(line);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(v);
  };
  if (!expect("0") || !expect("SECTION") || !expect("2") || !expect("ENTITIES")) return fail("no ENTITIES section");
  for (;;) {
    if (!expect("0")) return fail("no group 0");
    std::string_view kind;
    if (!next(kind)) return fail("file ends inside the section");
    if (kind == "ENDSEC") break;
    if (kind != "LINE") return fail("entity " + std::string(kind));
    if (!expect("8") || !expect("0")) return fail("LINE not on layer 0");
    if (!number("10") || !number("20") || !number("11") || !number("21")) return fail("bad LINE coordinates");
    ++out.lines;
  }
  if (!expect("0")) return fail("no group 0 before EOF");
  if (bytes.substr(at) != "EOF\r\n") return fail("the file does not end with EOF CR LF");
  return out;
}

// A DXB file: sentinel, scale factor item, line records in integer or real
// mode with number-mode switches (only on a change), one end byte.
inline DrawingCount readDxbLines(std::string_view bytes) {
  DrawingCount out;
  static constexpr std::string_view sentinel("AutoCAD DXB 1.0\r\n\x1a\0", 19);
  if (bytes.substr(0, 19) != sentinel) return out.fault = "no sentinel", out;
  if (bytes.size() < 28 || static_cast<unsigned char>(bytes[19]) != 0x80) return out.fault = "no scale factor", out;
  double scale;
  std::memcpy(&scale, bytes.data() + 20, 8);
  if (scale != static_cast<double>(0.01f)) return out.fault = "scale factor " + std::to_string(scale), out;
  bool real = false;
  std::size_t at = 28;
  while (at < bytes.size()) {
    auto item = static_cast<unsigned char>(bytes[at]);
    std::string where = "byte " + std::to_string(at) + ": ";
    if (item == 0x00) {
      if (at + 1 != bytes.size()) return out.fault = where + "bytes after the end item", out;
      return out;
    }
    if (item == 0x87) {
      if (at + 3 > bytes.size()) return out.fault = where + "cut mode item", out;
      bool toReal = bytes[at + 1] == 1 && bytes[at + 2] == 0;
      if (!toReal && !(bytes[at + 1] == 0 && bytes[at + 2] == 0)) return out.fault = where + "bad mode word", out;
      if (toReal == real) return out.fault = where + "mode switch to the mode in force", out;
      real = toReal;
      at += 3;
      continue;
    }
    if (item != 0x01) return out.fault = where + "item type " + std::to_string(item), out;
    std::size_t size = real ? 33 : 9;
    if (at + size > bytes.size()) return out.fault = where + "cut line record", out;
    if (real) {
      for (int c = 0; c < 4; ++c) {
        double v;
        std::memcpy(&v, bytes.data() + at + 1 + 8 * c, 8);
        if (!std::isfinite(v)) return out.fault = where + "coordinate not finite", out;
        if (static_cast<double>(static_cast<float>(v)) != v) return out.fault = where + "coordinate not a single", out;
      }
    }
    ++out.lines;
    at += size;
  }
  out.fault = "no end item";
  return out;
}

}  // namespace travex::hardening
