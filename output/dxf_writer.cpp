#include "output/dxf_writer.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "model/coordinate_text.h"
#include "output/drawing_file.h"
#include "model/number_text.h"
#include "output/dxf_extras_writer.h"
#include "output/parallel_encoding.h"

namespace travex::dxf {

namespace {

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

// LINE entities on layer 0, coordinates rounded to thousandths.
class DxfEncoder {
 public:
  template <typename Buffer>
  void begin(Buffer& buffer) {
    static constexpr char start[] = "0\nSECTION\n2\nENTITIES\n";
    buffer.append(start, sizeof start - 1);
  }

  template <typename Buffer>
  void line(Buffer& buffer, float x1, float y1, float x2, float y2) {
    // The head of every entity: 0, LINE, 8, 0 (the layer), 10.
    static constexpr char head[] = "0\nLINE\n8\n0\n10";
    static_assert(sizeof head - 1 == 13);
    char* out = buffer.reserve();
    out = put(out, head);
    // One abscissa text and two ordinate texts are held: a curve segment
    // starts where the last one ended, a hatch line has one abscissa and
    // starts on its axis.
    out = put(out, "\n");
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
  HeldText x_, y_, startY_;
};

}  // namespace

DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
  const DrawingPlan plan = planDrawing(beam, options, &roundToThousandths);
  if (options.extras.any()) return writeDrawingWithExtras(plan, run, out);
  const DrawingFileRules rules{extension, writeBufferSize};
  DxfEncoder encoder;
  return writeDrawingFileInParallel(plan, run, out, rules, encoder);
}

}  // namespace travex::dxf
