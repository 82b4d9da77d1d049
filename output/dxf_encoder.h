// The DXF drawing's entities as bytes: the ENTITIES section of LINE
// entities, each on the layer last set, coordinates rounded to thousandths.
// The plain drawing and the drawing with extras write their lines through
// it alike.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/coordinate_text.h"

namespace travex::dxf {

template <std::size_t N>
char* put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

// The text of a coordinate written before, with the bits of its single:
// the text depends on the bits alone, so a coordinate with the same bits is
// written again from the held text. Held from the start: the text of zero.
struct HeldText {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(0.0f);
  coordinateText::Text text = coordinateText::textOf(0.0f);
};

inline bool holds(const HeldText& held, float v) { return std::bit_cast<std::uint32_t>(v) == held.bits; }

// Writes v, from the held text when it holds v; otherwise v becomes the
// held text.
inline char* putCoordinate(char* out, float v, HeldText& held) {
  if (!holds(held, v)) {
    held.bits = std::bit_cast<std::uint32_t>(v);
    held.text = coordinateText::textOf(v);
  }
  return coordinateText::put(held.text, out);
}

class DxfEncoder {
 public:
  // The longest layer name a drawing gives (see layers.h) fits.
  static constexpr std::size_t mostLayerName = 16;

  DxfEncoder() { setLayer("0"); }

  template <typename Buffer>
  void begin(Buffer& buffer) {
    static constexpr char start[] = "0\nSECTION\n2\nENTITIES\n";
    buffer.append(start, sizeof start - 1);
  }

  // The longest style (groups after the layer: linetype, colour, weight).
  static constexpr std::size_t mostStyle = 32;

  // The layer of the lines that follow, and their style: whole group lines
  // written after the layer's ("6\nTRATTI\n62\n1\n"), none by default.
  void setLayer(std::string_view name, std::string_view style = {}) {
    if (name.size() > mostLayerName) name = name.substr(0, mostLayerName);
    if (style.size() > mostStyle) style = {};
    char* out = put(head_, "0\nLINE\n8\n");
    std::memcpy(out, name.data(), name.size());
    out = put(out + name.size(), "\n");
    if (!style.empty()) std::memcpy(out, style.data(), style.size());  // an empty view may hold no pointer
    out = put(out + style.size(), "10\n");
    headSize_ = static_cast<std::size_t>(out - head_);
  }

  template <typename Buffer>
  void line(Buffer& buffer, float x1, float y1, float x2, float y2) {
    char* out = buffer.reserve();
    // The head of every entity, 0, LINE, 8, the layer, 10, copied whole:
    // the next bytes are written over what passes its end.
    std::memcpy(out, head_, sizeof head_);
    out += headSize_;
    // One abscissa text and two ordinate texts are held: a curve segment
    // starts where the last one ended, a hatch line has one abscissa and
    // starts on its axis.
    out = putCoordinate(out, x1, x_);
    out = put(out, "\n20\n");
    out = putCoordinate(out, y1, holds(y_, y1) ? y_ : startY_);
    out = put(out, "\n11\n");
    out = putCoordinate(out, x2, x_);
    out = put(out, "\n21\n");
    out = putCoordinate(out, y2, y_);
    out = put(out, "\n");
    buffer.commit(out);
  }

  template <typename Buffer>
  void end(Buffer& buffer) {
    static constexpr char finish[] = "0\nENDSEC\n0\nEOF\r\n";
    buffer.append(finish, sizeof finish - 1);
  }

 private:
  char head_[64] = {};  // 9 + the layer + 1 + the style + 3 bytes
  std::size_t headSize_ = 0;
  HeldText x_, y_, startY_;
};

}  // namespace travex::dxf
