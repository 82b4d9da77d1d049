#include "output/dxf_writer.h"

#include <cstring>

#include "output/coordinate_text.h"
#include "output/drawing_file.h"
#include "output/number_text.h"

namespace travex::dxf {

namespace {

template <std::size_t N>
char* put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

char* putNumber(char* out, float v) {
  out = coordinateText::write(v, out);
  *out++ = '\n';
  return out;
}

// LINE entities on layer 0, coordinates rounded to thousandths.
class DxfEncoder {
 public:
  DxfEncoder() {
    // The head of every entity, built once: 0, LINE, 8, 0 (the layer), 10.
    static_assert(sizeof head_ == 13);
    std::memcpy(head_, "0\nLINE\n8\n0\n10", sizeof head_);
  }

  void begin(DrawingBuffer& buffer) {
    static constexpr char start[] = "0\nSECTION\n2\nENTITIES\n";
    buffer.append(start, sizeof start - 1);
  }

  void line(DrawingBuffer& buffer, float x1, float y1, float x2, float y2) {
    char* out = buffer.reserve();
    std::memcpy(out, head_, sizeof head_);
    out += sizeof head_;
    *out++ = '\n';
    out = putNumber(out, x1);
    out = put(out, "20\n");
    out = putNumber(out, y1);
    out = put(out, "11\n");
    out = putNumber(out, x2);
    out = put(out, "21\n");
    out = putNumber(out, y2);
    buffer.commit(out);
  }

  void end(DrawingBuffer& buffer) {
    static constexpr char finish[] = "0\nENDSEC\n0\nEOF\r\n";
    buffer.append(finish, sizeof finish - 1);
  }

  float roundCoordinate(float v) { return roundToThousandths(v); }

 private:
  char head_[13];
};

}  // namespace

DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
  const DrawingFileRules rules{extension, platform::OpenMode::write, false, writeBufferSize};
  DxfEncoder encoder;
  return writeDrawingFile(beam, options, run, out, rules, encoder);
}

}  // namespace travex::dxf
