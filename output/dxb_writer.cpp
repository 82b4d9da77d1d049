#include "output/dxb_writer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "output/drawing_file.h"
#include "output/layers.h"
#include "output/pdf_sheet.h"
#include "output/svg_writer.h"
#include "output/values_table.h"

namespace travex::dxb {

namespace {

// Coordinates below this in absolute value fit a 16-bit count of hundredths.
constexpr float integerLimit = 327.67498779296875f;

constexpr unsigned char lineItem = 0x01;
constexpr unsigned char numberModeItem = 0x87;
constexpr unsigned char scaleFactorItem = 0x80;
constexpr unsigned char endItem = 0x00;
constexpr unsigned char newLayerItem = 0x81;  // the layer's name, then 0x00
constexpr unsigned char newColourItem = 0x88;  // a colour number, as a word
constexpr std::uint16_t colourByLayer = 256;

// Multi-byte numbers are little-endian whatever the host.
constexpr bool littleEndianHost = std::endian::native == std::endian::little;

char* putWord(char* out, std::uint16_t v) {
  if constexpr (littleEndianHost) {
    std::memcpy(out, &v, 2);
  } else {
    out[0] = static_cast<char>(v & 0xFF);
    out[1] = static_cast<char>(v >> 8);
  }
  return out + 2;
}

char* putReal(char* out, double v) {
  if constexpr (littleEndianHost) {
    std::memcpy(out, &v, 8);
  } else {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  return out + 8;
}

// The nearest count of hundredths, halves upwards: the floor of
// 100 v + 0.5, by truncation corrected for negative sums (|v| is below the
// integer limit, so the sum fits well within 32 bits).
std::uint16_t hundredths(float v) {
  const double sum = 100.0 * static_cast<double>(v) + 0.5;
  auto count = static_cast<std::int32_t>(sum);
  if (static_cast<double>(count) > sum) --count;
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(count));
}

// Line records in integer or real form; the number mode of the file
// changes only when the form of a record differs from it.
class DxbEncoder {
 public:
  template <typename Buffer>
  void begin(Buffer& buffer) {
    char head[28];
    std::memcpy(head, "AutoCAD DXB 1.0\r\n\x1a", 19);  // with its closing 0x00
    head[19] = static_cast<char>(scaleFactorItem);
    putReal(head + 20, static_cast<double>(0.01f));
    buffer.append(head, sizeof head);
    mode_ = integerMode;  // every file starts in integer mode
  }

  template <typename Buffer>
  void line(Buffer& buffer, float x1, float y1, float x2, float y2) {
    const bool real = !(std::fabs(x1) < integerLimit && std::fabs(y1) < integerLimit &&
                        std::fabs(x2) < integerLimit && std::fabs(y2) < integerLimit);
    char* out = buffer.reserve();
    const int mode = real ? realMode : integerMode;
    if (mode != mode_) {
      out = putNumberMode(out, mode);
      mode_ = mode;
    }
    *out++ = static_cast<char>(lineItem);
    if (real) {
      for (float v : {x1, y1, x2, y2}) out = putReal(out, v);
    } else {
      for (float v : {x1, y1, x2, y2}) out = putWord(out, hundredths(v));
    }
    buffer.commit(out);
  }

  template <typename Buffer>
  void end(Buffer& buffer) {
    const char last = static_cast<char>(endItem);
    buffer.append(&last, 1);
  }

  // Drawn by layer, every part's lines follow a new-layer item naming it.
  void drawByLayer() { layers_ = true; }
  // The envelope stands apart: its lines on its own layer (layer 0 again
  // after it, when the drawing is not drawn by layer) and in its colour,
  // by new-colour items (the colour by layer again after it).
  void setEnvelopeApart() { envelopeApart_ = true; }
  template <typename Buffer>
  void group(Buffer& buffer, int part) {
    if (part == part_) return;
    const bool wasEnvelope = part_ == diagram::group::envelope, isEnvelope = part == diagram::group::envelope;
    part_ = part;
    if (layers_) {
      newLayer(buffer, layerName(part));
    } else if (envelopeApart_ && isEnvelope != wasEnvelope) {
      newLayer(buffer, isEnvelope ? layerName(part) : "0");
    }
    if (envelopeApart_ && isEnvelope != wasEnvelope) {
      char item[3];
      item[0] = static_cast<char>(newColourItem);
      putWord(item + 1, isEnvelope ? static_cast<std::uint16_t>(layerColour(part)) : colourByLayer);
      buffer.append(item, sizeof item);
    }
  }

 private:
  static constexpr int integerMode = 0, realMode = 1;

  static char* putNumberMode(char* out, int mode) {
    *out++ = static_cast<char>(numberModeItem);
    return putWord(out, static_cast<std::uint16_t>(mode));
  }

  template <typename Buffer>
  static void newLayer(Buffer& buffer, const std::string& name) {
    const char item = static_cast<char>(newLayerItem);
    buffer.append(&item, 1);
    buffer.append(name.c_str(), name.size() + 1);  // with its closing 0x00
  }

  int mode_ = integerMode;
  bool layers_ = false, envelopeApart_ = false;
  int part_ = -1;
};

}  // namespace

DrawingResult writeDrawing(const Beam& beam, const DrawingOptions& options, RunState& run, DrawingOutput& out) {
  DrawingPlan plan = planDrawing(beam, options, &unrounded);
  // A drawing that would leave a part out is not begun.
  if (!drawsEveryPart(plan)) return DrawingResult{};
  // A DXB file holds no text: the values are not drawn in it.
  plan.drawn.values = false;
  const DrawingFileRules rules{extension, writeBufferSize};
  DxbEncoder encoder;
  if (!options.extras.drawingExtras()) {
    DrawingResult result = writeDrawingFile(plan, run, out, rules, encoder);
    if (result.complete && plan.drawn.table) result.tableWritten = writeValuesTable(plan, out);
    return result;
  }
  const double start = out.clock.now();
  if (plan.drawn.layers) encoder.drawByLayer();
  if (plan.drawn.envelope) encoder.setEnvelopeApart();
  DrawingResult result = writeDrawingFile(plan, run, out, rules, encoder);
  if (result.complete && plan.drawn.svg) result.pictureWritten = svg::writePicture(plan, out).complete;
  if (result.complete && plan.drawn.pdf) {
    const DrawingResult sheet = sheet::writeSheet(plan, out);
    result.sheetWritten = sheet.complete;
    result.sheetTooLarge = sheet.sheetTooLarge;
  }
  if (result.complete && plan.drawn.table) result.tableWritten = writeValuesTable(plan, out);
  run.elapsedText = elapsedTimeText(out.clock.now() - start);
  return result;
}

}  // namespace travex::dxb
