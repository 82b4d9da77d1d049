// Strict readers of the two drawing files for the tests, written from the
// file formats alone: they read the line entities and report the first
// thing that is not as the format says. And ezdxf, an independent DXF
// reader, started by the readers of tests/interop.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace travex::testing {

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

struct DxbLine {
  bool real;                 // written in the real form
  std::int16_t counts[4]{};  // integer form: x1, y1, x2, y2 in scale units
  double values[4]{};        // the coordinates in drawing units
};

// A new-layer item: the layer's name, and how many lines came before it.
struct DxbLayer {
  std::string name;
  std::size_t linesBefore;
};

// A new-colour item: the colour number (256 by layer), and how many lines
// came before it.
struct DxbColour {
  int colour;
  std::size_t linesBefore;
};

// A DXB file: the sentinel, the scale factor item (0.01 as a single), line
// records in the current number mode, number-mode items (only on a change;
// the file starts in integer mode), new-layer items (kept in `layers` when
// given) and one end byte; real coordinates are
// finite singles. Anything else is an error. Each line record is handed to
// onLine; returns "" for a well-formed file, else the first fault.
template <typename OnLine>
std::string readDxb(std::string_view bytes, double& scale, std::size_t& modeItems,
                    std::vector<std::size_t>* modeItemOffsets, std::vector<DxbLayer>* layers,
                    std::vector<DxbColour>* colours, OnLine&& onLine) {
  static constexpr std::string_view sentinel("AutoCAD DXB 1.0\r\n\x1a\0", 19);
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  auto word = [&](std::size_t k) { return static_cast<std::int16_t>(byte(k) | (byte(k + 1) << 8)); };
  auto real = [&](std::size_t k) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | byte(k + static_cast<std::size_t>(i));
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  };
  if (bytes.substr(0, 19) != sentinel) return "no sentinel";
  if (bytes.size() < 28 || byte(19) != 0x80) return "no scale factor";
  scale = real(20);
  if (scale != static_cast<double>(0.01f)) return "scale factor " + std::to_string(scale);
  bool realMode = false;
  std::size_t at = 28, lines = 0;
  while (at < bytes.size()) {
    const std::uint8_t item = byte(at);
    const std::string where = "byte " + std::to_string(at) + ": ";
    if (item == 0x00) {
      if (at + 1 != bytes.size()) return where + "bytes after the end item";
      return "";
    }
    if (item == 0x87) {
      if (at + 3 > bytes.size()) return where + "cut mode item";
      const std::int16_t mode = word(at + 1);
      if (mode != 0 && mode != 1) return where + "number mode " + std::to_string(mode);
      if ((mode == 1) == realMode) return where + "mode switch to the mode in force";
      if (modeItemOffsets) modeItemOffsets->push_back(at);
      ++modeItems;
      realMode = mode == 1;
      at += 3;
      continue;
    }
    if (item == 0x81) {
      // The layer's name up to its closing 0x00.
      const std::size_t end = bytes.find('\0', at + 1);
      if (end == std::string_view::npos) return where + "layer name without its end";
      if (end == at + 1) return where + "empty layer name";
      if (layers) layers->push_back({std::string(bytes.substr(at + 1, end - at - 1)), lines});
      at = end + 1;
      continue;
    }
    if (item == 0x88) {
      if (at + 3 > bytes.size()) return where + "cut colour item";
      const int colour = static_cast<std::uint16_t>(word(at + 1));
      if (colour > 256) return where + "colour " + std::to_string(colour);
      if (colours) colours->push_back({colour, lines});
      at += 3;
      continue;
    }
    if (item != 0x01) return where + "item type " + std::to_string(item);
    const std::size_t size = realMode ? 33 : 9;
    if (at + size > bytes.size()) return where + "cut line record";
    DxbLine line{realMode};
    for (int c = 0; c < 4; ++c) {
      if (realMode) {
        const double v = real(at + 1 + 8 * static_cast<std::size_t>(c));
        if (!std::isfinite(v)) return where + "coordinate not finite";
        if (static_cast<double>(static_cast<float>(v)) != v) return where + "coordinate not a single";
        line.values[c] = v;
      } else {
        line.counts[c] = word(at + 1 + 2 * static_cast<std::size_t>(c));
        line.values[c] = line.counts[c] * scale;
      }
    }
    onLine(line);
    ++lines;
    at += size;
  }
  return "no end item";
}

struct DxbDrawing {
  std::string error;  // empty when the file was read whole
  double scale = 0;
  std::vector<DxbLine> lines;
  std::size_t modeItems = 0;
  std::vector<std::size_t> modeItemOffsets;
  std::vector<DxbLayer> layers;
  std::vector<DxbColour> colours;
};

// Every record of a DXB file, kept.
inline DxbDrawing decodeDxb(std::string_view bytes) {
  DxbDrawing d;
  d.error = readDxb(bytes, d.scale, d.modeItems, &d.modeItemOffsets, &d.layers, &d.colours,
                    [&](const DxbLine& line) { d.lines.push_back(line); });
  return d;
}

// The line records of a DXB file, counted.
inline DrawingCount readDxbLines(std::string_view bytes) {
  DrawingCount out;
  double scale = 0;
  std::size_t modeItems = 0;
  out.fault = readDxb(bytes, scale, modeItems, nullptr, nullptr, nullptr, [&](const DxbLine&) { ++out.lines; });
  return out;
}

// The python that runs the readers of tests/interop, and whether it has
// ezdxf (Debian package python3-ezdxf).
inline const std::string python = "/usr/bin/python3";
inline bool ezdxfAvailable() { return std::system((python + " -c 'import ezdxf' >/dev/null 2>&1").c_str()) == 0; }

// What the reader `script` prints of these files; `status` is its end as
// pclose gives it, -1 when it could not start.
inline std::string runReader(const std::string& script, const std::vector<std::string>& files, int& status) {
  std::string command = python + " '" + script + "'";
  for (const std::string& file : files) command += " '" + file + "'";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
  status = ::pclose(pipe);
  return out;
}

}  // namespace travex::testing
