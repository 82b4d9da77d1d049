#include "output/dxf_extras_writer.h"

#include <string>
#include <vector>

#include "output/drawing_file.h"
#include "output/dxf_encoder.h"
#include "output/dxf_writer.h"
#include "output/layers.h"
#include "model/number_text.h"
#include "output/svg_writer.h"
#include "output/value_labels.h"

namespace travex::dxf {

namespace {

void appendText(DrawingBuffer& buffer, const std::string& text) { buffer.append(text.data(), text.size()); }

// A group code and its value, each on its line.
void appendGroup(DrawingBuffer& buffer, const char* code, const std::string& value) {
  std::string piece(code);
  piece += '\n';
  piece += value;
  piece += '\n';
  appendText(buffer, piece);
}

void appendNumber(DrawingBuffer& buffer, const char* code, float v) {
  char digits[maxNumberTextSize];
  appendGroup(buffer, code, std::string(digits, writeDxfNumberText(v, digits)));
}

// LINE entities on the layer of their part, written as the plain drawing
// writes them, TEXT entities for the values, and the LAYER table before
// them when the drawing is drawn by layer.
class ExtrasEncoder {
 public:
  ExtrasEncoder(const DrawingExtras& extras, int conditions, const PlacedValues& values)
      : extras_(extras), conditions_(conditions), values_(values) {}

  void begin(DrawingBuffer& buffer) {
    if (extras_.layers) layerTable(buffer);
    lines_.begin(buffer);
  }

  void group(DrawingBuffer&, int part) {
    if (!extras_.layers) return;
    layer_ = layerName(part);
    lines_.setLayer(layer_);
  }

  void line(DrawingBuffer& buffer, float x1, float y1, float x2, float y2) { lines_.line(buffer, x1, y1, x2, y2); }

  void end(DrawingBuffer& buffer) {
    group(buffer, diagram::group::values);
    for (const Tick& t : values_.ticks) line(buffer, t.x1, t.y1, t.x2, t.y2);
    for (const PlacedText& t : values_.texts) text(buffer, t);
    lines_.end(buffer);
  }

 private:
  void layerTable(DrawingBuffer& buffer) {
    std::vector<int> parts{diagram::group::axes};
    for (int j = 1; j <= conditions_; ++j) parts.push_back(j);
    parts.push_back(diagram::group::envelope);
    parts.push_back(diagram::group::values);
    appendText(buffer, "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n");
    appendGroup(buffer, "70", std::to_string(parts.size()));
    for (int part : parts) {
      appendText(buffer, "0\nLAYER\n");
      appendGroup(buffer, "2", layerName(part));
      appendGroup(buffer, "70", "0");
      appendGroup(buffer, "62", std::to_string(layerColour(part)));
      appendGroup(buffer, "6", "CONTINUOUS");
    }
    appendText(buffer, "0\nENDTAB\n0\nENDSEC\n");
  }

  void text(DrawingBuffer& buffer, const PlacedText& t) {
    appendText(buffer, "0\nTEXT\n8\n" + layer_ + "\n");
    appendNumber(buffer, "10", t.x);
    appendNumber(buffer, "20", t.y);
    appendNumber(buffer, "40", t.height);
    appendGroup(buffer, "1", t.text);
    if (t.angle != 0) appendNumber(buffer, "50", t.angle);
    const int across = static_cast<int>(t.across), upright = static_cast<int>(t.upright);
    if (across != 0) appendGroup(buffer, "72", std::to_string(across));
    if (across != 0 || upright != 0) {
      appendNumber(buffer, "11", t.x);
      appendNumber(buffer, "21", t.y);
    }
    if (upright != 0) appendGroup(buffer, "73", std::to_string(upright));
  }

  const DrawingExtras& extras_;
  int conditions_;
  const PlacedValues& values_;
  std::string layer_ = "0";
  DxfEncoder lines_;
};

}  // namespace

DrawingResult writeDrawingWithExtras(const DrawingPlan& plan, RunState& run, DrawingOutput& out) {
  const double start = out.clock.now();
  const DrawingFileRules rules{extension, writeBufferSize};
  const PlacedValues values = plan.drawn.values ? placeValues(plan) : PlacedValues{};
  ExtrasEncoder encoder(plan.drawn, plan.working.conditions, values);
  DrawingResult result = writeDrawingFile(plan, run, out, rules, encoder);
  if (result.complete && plan.drawn.svg) result.pictureWritten = svg::writePicture(plan, out).complete;
  run.elapsedText = elapsedTimeText(out.clock.now() - start);
  return result;
}

}  // namespace travex::dxf
