// A reader of DXB drawings for the tests, written from the byte layout
// alone: the sentinel, the scale factor, line records in the current number
// mode, number-mode items, new-layer items and the end byte. Anything else
// is an error.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace travex::testing {

struct DxbLine {
  bool real;                 // written in the real form
  std::int16_t counts[4]{};  // integer form: x1, y1, x2, y2 in scale units
  double values[4]{};        // the coordinates in drawing units
};

struct DxbDrawing {
  std::string error;  // empty when the file was read whole
  double scale = 0;
  std::vector<DxbLine> lines;
  std::size_t modeItems = 0;
  std::vector<std::size_t> modeItemOffsets;
  // New-layer items: the layer's name and the number of lines before it.
  struct Layer {
    std::string name;
    std::size_t linesBefore;
  };
  std::vector<Layer> layers;
};

inline DxbDrawing decodeDxb(const std::string& bytes) {
  DxbDrawing d;
  static const char sentinel[] = "AutoCAD DXB 1.0\r\n\x1a";  // and its 0x00
  std::size_t at = 0;
  auto need = [&](std::size_t n) {
    if (bytes.size() - at < n) d.error = "cut short at byte " + std::to_string(at);
    return d.error.empty();
  };
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  auto word = [&]() {
    const auto v = static_cast<std::int16_t>(byte(at) | (byte(at + 1) << 8));
    at += 2;
    return v;
  };
  auto real = [&]() {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | byte(at + static_cast<std::size_t>(i));
    at += 8;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  };
  if (!need(28)) return d;
  if (bytes.compare(0, 19, sentinel, 19) != 0) {
    d.error = "no sentinel";
    return d;
  }
  at = 19;
  if (byte(at++) != 0x80) {
    d.error = "no scale factor";
    return d;
  }
  d.scale = real();
  bool realMode = false;
  for (;;) {
    if (!need(1)) return d;
    const std::uint8_t type = byte(at++);
    if (type == 0x00) {
      if (at != bytes.size()) d.error = "bytes after the end at " + std::to_string(at);
      return d;
    }
    if (type == 0x87) {
      d.modeItemOffsets.push_back(at - 1);
      if (!need(2)) return d;
      const std::int16_t mode = word();
      if (mode != 0 && mode != 1) {
        d.error = "number mode " + std::to_string(mode);
        return d;
      }
      realMode = mode == 1;
      ++d.modeItems;
      continue;
    }
    if (type == 0x81) {
      const std::size_t end = bytes.find('\0', at);
      if (end == std::string::npos) {
        d.error = "layer name without its end at " + std::to_string(at);
        return d;
      }
      d.layers.push_back({bytes.substr(at, end - at), d.lines.size()});
      at = end + 1;
      continue;
    }
    if (type != 0x01) {
      d.error = "item type " + std::to_string(type) + " at " + std::to_string(at - 1);
      return d;
    }
    DxbLine line{realMode};
    if (!need(realMode ? 32 : 8)) return d;
    for (int k = 0; k < 4; ++k) {
      if (realMode) {
        line.values[k] = real();
      } else {
        line.counts[k] = word();
        line.values[k] = line.counts[k] * d.scale;
      }
    }
    d.lines.push_back(line);
  }
}

}  // namespace travex::testing
