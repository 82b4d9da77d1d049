#include "output/dxf_extras_writer.h"

#include <cstring>
#include <string>
#include <vector>

#include "model/coordinate_text.h"
#include "output/drawing_file.h"
#include "output/dxf_encoder.h"
#include "output/dxf_r2000_writer.h"
#include "output/dxf_writer.h"
#include "output/layers.h"
#include "output/pdf_sheet.h"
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

// The envelope's own linetype: dashes of 6 mm on paper, 3 mm apart.
constexpr const char* envelopeLinetype = "TRATTI";
constexpr const char* envelopeLinetypeText = "Tratti __ __ __";
constexpr float envelopeDash = 0.6f, envelopeGap = 0.3f;

void appendNumber(DrawingBuffer& buffer, const char* code, float v) {
  char digits[maxNumberTextSize];
  appendGroup(buffer, code, std::string(digits, writeDxfNumberText(v, digits)));
}

// LINE entities on the layer of their part, written as the plain drawing
// writes them, TEXT entities for the values, and the LAYER table before
// them when the drawing is drawn by layer; as AutoCAD 2000 writes them with
// --r2000, every entity with its handle.
class ExtrasEncoder {
 public:
  // `entities`: how many entities the drawing can hold at most.
  ExtrasEncoder(const DrawingExtras& extras, int conditions, const PlacedValues& values, std::uint64_t entities)
      : extras_(extras), conditions_(conditions), values_(values), entities_(entities) {}

  void begin(DrawingBuffer& buffer) {
    if (extras_.r2000) {
      std::vector<r2000::Layer> layers;
      if (extras_.layers)
        for (int part : parts())
          layers.push_back({layerName(part), layerColour(part),
                            part == diagram::group::envelope && extras_.envelope ? envelopeLinetype : "Continuous"});
      std::vector<r2000::Linetype> linetypes;
      if (extras_.envelope)
        linetypes.push_back({envelopeLinetype, envelopeLinetypeText, {envelopeDash, -envelopeGap}});
      appendText(buffer, r2000::sectionsBeforeEntities(layers, linetypes, r2000::firstEntity + entities_));
    } else {
      tables(buffer);
      lines_.begin(buffer);
    }
  }

  // The layer and the part of the lines that follow: the envelope's lines
  // with its linetype, its colour where the layer does not give it and, in
  // AutoCAD 2000, its weight (0.5 mm).
  void group(DrawingBuffer&, int part) {
    const bool envelope = part == diagram::group::envelope;
    if (!extras_.layers && !envelope && style_.empty()) return;
    if (extras_.layers) layer_ = layerName(part);
    style_.clear();
    if (envelope) {
      style_ = std::string("6\n") + envelopeLinetype + "\n";
      if (!extras_.layers) style_ += "62\n" + std::to_string(layerColour(part)) + "\n";
      if (extras_.r2000) style_ += "370\n50\n";
    }
    lines_.setLayer(layer_, style_);
  }

  void line(DrawingBuffer& buffer, float x1, float y1, float x2, float y2) {
    if (extras_.r2000) return lineOf2000(buffer, x1, y1, x2, y2);
    lines_.line(buffer, x1, y1, x2, y2);
  }

  void end(DrawingBuffer& buffer) {
    group(buffer, diagram::group::values);
    for (const Tick& t : values_.ticks) line(buffer, t.x1, t.y1, t.x2, t.y2);
    for (const PlacedText& t : values_.texts) text(buffer, t);
    if (extras_.r2000) {
      appendText(buffer, r2000::sectionsAfterEntities());
    } else {
      lines_.end(buffer);
    }
  }

 private:
  // The parts of the drawing drawn by layer, in the order of the table.
  std::vector<int> parts() const {
    std::vector<int> parts{diagram::group::axes};
    for (int j = 1; j <= conditions_; ++j) parts.push_back(j);
    parts.push_back(diagram::group::envelope);
    parts.push_back(diagram::group::values);
    if (extras_.envelope) parts.push_back(diagram::group::hatching);
    return parts;
  }

  // The TABLES section: the envelope's linetype when it is drawn, the
  // layers when the drawing is drawn by layer.
  void tables(DrawingBuffer& buffer) {
    if (!extras_.layers && !extras_.envelope) return;
    appendText(buffer, "0\nSECTION\n2\nTABLES\n");
    if (extras_.envelope) {
      appendText(buffer, "0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n");
      appendGroup(buffer, "2", envelopeLinetype);
      appendGroup(buffer, "70", "0");
      appendGroup(buffer, "3", envelopeLinetypeText);
      appendGroup(buffer, "72", "65");
      appendGroup(buffer, "73", "2");
      appendNumber(buffer, "40", envelopeDash + envelopeGap);
      appendNumber(buffer, "49", envelopeDash);
      appendNumber(buffer, "49", -envelopeGap);
      appendText(buffer, "0\nENDTAB\n");
    }
    if (extras_.layers) {
      const std::vector<int> all = parts();
      appendText(buffer, "0\nTABLE\n2\nLAYER\n");
      appendGroup(buffer, "70", std::to_string(all.size()));
      for (int part : all) {
        appendText(buffer, "0\nLAYER\n");
        appendGroup(buffer, "2", layerName(part));
        appendGroup(buffer, "70", "0");
        appendGroup(buffer, "62", std::to_string(layerColour(part)));
        appendGroup(buffer, "6", part == diagram::group::envelope && extras_.envelope ? envelopeLinetype : "CONTINUOUS");
      }
      appendText(buffer, "0\nENDTAB\n");
    }
    appendText(buffer, "0\nENDSEC\n");
  }

  void text(DrawingBuffer& buffer, const PlacedText& t) {
    const bool r2000 = extras_.r2000;
    if (r2000) {
      appendText(buffer, "0\nTEXT\n5\n" + r2000::handleText(handle_++) + "\n330\n" + r2000::handleText(r2000::modelSpace) +
                             "\n100\nAcDbEntity\n8\n" + layer_ + "\n100\nAcDbText\n");
    } else {
      appendText(buffer, "0\nTEXT\n8\n" + layer_ + "\n");
    }
    appendNumber(buffer, "10", t.x);
    appendNumber(buffer, "20", t.y);
    if (r2000) appendGroup(buffer, "30", "0");
    appendNumber(buffer, "40", t.height);
    appendGroup(buffer, "1", t.text);
    if (t.angle != 0) appendNumber(buffer, "50", t.angle);
    const int across = static_cast<int>(t.across), upright = static_cast<int>(t.upright);
    if (across != 0) appendGroup(buffer, "72", std::to_string(across));
    if (across != 0 || upright != 0) {
      appendNumber(buffer, "11", t.x);
      appendNumber(buffer, "21", t.y);
      if (r2000) appendGroup(buffer, "31", "0");
    }
    if (r2000) appendText(buffer, "100\nAcDbText\n");
    if (upright != 0) appendGroup(buffer, "73", std::to_string(upright));
  }

  // A LINE entity of AutoCAD 2000: its handle, owner and subclasses, and
  // its points with their elevation.
  void lineOf2000(DrawingBuffer& buffer, float x1, float y1, float x2, float y2) {
    char* out = buffer.reserve();
    out = put(out, "0\nLINE\n5\n");
    const std::string handle = r2000::handleText(handle_++);
    std::memcpy(out, handle.data(), handle.size());
    out += handle.size();
    out = put(out, "\n330\n1F\n100\nAcDbEntity\n8\n");  // owned by the model space (r2000::modelSpace)
    std::memcpy(out, layer_.data(), layer_.size());
    out += layer_.size();
    *out++ = '\n';
    std::memcpy(out, style_.data(), style_.size());
    out += style_.size();
    out = put(out, "100\nAcDbLine\n10\n");
    out = coordinateText::write(x1, out);
    out = put(out, "\n20\n");
    out = coordinateText::write(y1, out);
    out = put(out, "\n30\n0\n11\n");
    out = coordinateText::write(x2, out);
    out = put(out, "\n21\n");
    out = coordinateText::write(y2, out);
    out = put(out, "\n31\n0\n");
    buffer.commit(out);
  }

  const DrawingExtras& extras_;
  int conditions_;
  const PlacedValues& values_;
  std::uint64_t entities_;
  std::uint64_t handle_ = r2000::firstEntity;
  std::string layer_ = "0", style_;
  DxfEncoder lines_;
};

}  // namespace

DrawingResult writeDrawingWithExtras(const DrawingPlan& plan, RunState& run, DrawingOutput& out) {
  const double start = out.clock.now();
  const DrawingFileRules rules{extension, writeBufferSize};
  const PlacedValues values = plan.drawn.values ? placeValues(plan, out.clock.dateText()) : PlacedValues{};
  const std::uint64_t entities = plan.segments + values.ticks.size() + values.texts.size();
  ExtrasEncoder encoder(plan.drawn, plan.working.conditions, values, entities);
  DrawingResult result = writeDrawingFile(plan, run, out, rules, encoder);
  if (result.complete && plan.drawn.svg) result.pictureWritten = svg::writePicture(plan, out).complete;
  if (result.complete && plan.drawn.pdf) {
    const DrawingResult sheet = sheet::writeSheet(plan, out);
    result.sheetWritten = sheet.complete;
    result.sheetTooLarge = sheet.sheetTooLarge;
  }
  run.elapsedText = elapsedTimeText(out.clock.now() - start);
  return result;
}

}  // namespace travex::dxf
