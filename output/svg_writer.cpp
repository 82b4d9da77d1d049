/*
 * Turns a drawing plan into an SVG picture in which one user unit is 1 cm and coordinates are
 * whole thousandths of a unit. writePicture places the values, measures the extent with them and
 * gives writeDrawingFile an encoder holding both. The encoder needs begin first, then group and
 * line as the parts come, then end, which adds the ticks and texts last. The open path, the pen
 * position, the last letter and the last number carry over from call to call, so a command is
 * written only as far as they don't already imply it.
 */
#include "output/svg_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/coordinate_text.h"
#include "model/thousandths_text.h"
#include "output/drawing_extent.h"
#include "output/drawing_file.h"
#include "output/layers.h"
#include "output/value_labels.h"

namespace travex::svg {

namespace {

// Six hex digits from bits 23 to 0, highest first, so 0xFF8000 gives #ff8000; higher bits are
// ignored.
std::string colourText(std::uint32_t rgb) {
  static const char hex[] = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += hex[(rgb >> shift) & 0xF];
  return text;
}

// Enough for text between tags; quotes pass unchanged, so the result does not suit an attribute
// value.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// Paths of relative moves and lines, one per part of the drawing; the y
// axis turned downwards as a picture's is.
class SvgEncoder {
 public:
  SvgEncoder(const DrawingExtras& extras, const PlacedValues& values, const DrawingExtent& extent)
      : extras_(extras), values_(values), extent_(extent) {}

  void begin(DrawingBuffer& buffer) {
    constexpr double margin = 1;
    double minX = extent_.minX, maxX = extent_.maxX, minY = extent_.minY, maxY = extent_.maxY;
    // An empty extent has its minimum above its maximum; it becomes the origin, and the margin
    // makes a 2 by 2 cm picture of it.
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    minX -= margin, maxX += margin, minY -= margin, maxY += margin;
    const std::int64_t left = thousandths(static_cast<float>(minX)), top = -thousandths(static_cast<float>(maxY));
    // Width and height are differences of rounded edges, so they agree with the viewBox corner. An
    // extent of 0 to 20 by 0 to 4 gives left -1000, top -5000, width 22000 and height 6000.
    const std::int64_t width = thousandths(static_cast<float>(maxX)) - left;
    const std::int64_t height = -thousandths(static_cast<float>(minY)) - top;
    const std::string w = thousandthsText(width), h = thousandthsText(height);
    std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "cm\" height=\"" + h +
                       "cm\" viewBox=\"" + thousandthsText(left) + " " + thousandthsText(top) + " " + w + " " + h + "\">\n";
    head += "<rect x=\"" + thousandthsText(left) + "\" y=\"" + thousandthsText(top) + "\" width=\"" + w + "\" height=\"" + h +
            "\" fill=\"#fff\"/>\n";
    head += "<g fill=\"none\" stroke=\"#000\" stroke-width=\".02\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\">\n";
    append(buffer, head);
  }

  // A part of its own colour (drawn by layer), and the envelope in its own
  // dashes and weight, start a path of their own.
  void group(DrawingBuffer& buffer, int part) {
    if (part == part_) return;
    const bool envelopeChanges = (part == diagram::group::envelope) != (part_ == diagram::group::envelope);
    // Without layers the other parts run on in one path. The next path opens only at the next
    // line, so a part without lines leaves no empty element.
    if (extras_.layers || envelopeChanges) closePath(buffer);
    part_ = part;
  }

  void line(DrawingBuffer& buffer, float x1, float y1, float x2, float y2) {
    // Ends are rounded before they are subtracted, so the relative moves add up exactly and
    // rounding errors do not build up along a path. From (1,1) to (10,1) and on to (10,3) gives
    // M1-1h9v-2.
    const std::int64_t ax = thousandths(x1), ay = -thousandths(y1);
    const std::int64_t bx = thousandths(x2), by = -thousandths(y2);
    // Closing appends to the same buffer, so it comes before the reserve below. The next line then
    // starts afresh with an absolute M.
    if (commands_ >= commandsPerPath) closePath(buffer);
    char* out = buffer.reserve();
    if (!open_) {
      out = putOpening(out);
      out = putLetter(out, 'M');
      out = putNumber(out, ax);
      out = putNumber(out, ay);
      open_ = true;
    } else if (ax != x_ || ay != y_) {
      out = putCommand(out, 'm');
      out = putNumber(out, ax - x_);
      out = putNumber(out, ay - y_);
    }
    // A line of no length falls through to h with zero, which the round caps show as a dot.
    if (bx == ax && by != ay) {
      out = putCommand(out, 'v');
      out = putNumber(out, by - ay);
    } else if (by == ay) {
      out = putCommand(out, 'h');
      out = putNumber(out, bx - ax);
    } else {
      out = putCommand(out, 'l');
      out = putNumber(out, bx - ax);
      out = putNumber(out, by - ay);
    }
    x_ = bx, y_ = by;
    ++commands_;
    buffer.commit(out);
  }

  void end(DrawingBuffer& buffer) {
    // Leaves the envelope's dashes, and with layers takes the values' colour, before the ticks are
    // drawn.
    group(buffer, diagram::group::values);
    for (const Tick& t : values_.ticks) line(buffer, t.x1, t.y1, t.x2, t.y2);
    closePath(buffer);
    append(buffer, "</g>\n");
    if (!values_.texts.empty()) {
      const std::string colour = extras_.layers ? colourText(colourRgb(layerColour(diagram::group::values))) : "#000";
      // The outer group has no fill, so the texts need a group with their own.
      append(buffer, "<g font-family=\"sans-serif\" fill=\"" + colour + "\">\n");
      for (const PlacedText& t : values_.texts) text(buffer, t);
      append(buffer, "</g>\n");
    }
    append(buffer, "</svg>\n");
  }

 private:
  // A path holds at most this many commands, so that no attribute grows
  // beyond what every reader takes.
  static constexpr std::size_t commandsPerPath = 4096;

  static void append(DrawingBuffer& buffer, const std::string& text) { buffer.append(text.data(), text.size()); }

  // A path's opening: its colour when drawn by layer, and the envelope's
  // dashes, weight and colour always.
  char* putOpening(char* out) {
    const bool envelope = part_ == diagram::group::envelope;
    std::string opening = "<path ";
    if (envelope) opening += "stroke-width=\".035\" stroke-dasharray=\".6 .3\" ";
    if (extras_.layers || envelope) opening += "stroke=\"" + colourText(colourRgb(layerColour(part_))) + "\" ";
    opening += "d=\"";
    // Goes into the space line has reserved, so one reservation must hold this opening, a move and
    // a line.
    std::memcpy(out, opening.data(), opening.size());
    return out + opening.size();
  }

  // The letter of a command, left out where it repeats the last one (a
  // line after a move is implied too).
  char* putCommand(char* out, char command) {
    // Only the relative m implies l; after M the implied line would be absolute, so the letter
    // stays. Recording l matters: otherwise the next m would be dropped and its numbers read as a
    // line.
    if (command == 'l' && lastCommand_ == 'm') {
      lastCommand_ = 'l';
      return out;
    }
    return command == lastCommand_ ? out : putLetter(out, command);
  }

  char* putLetter(char* out, char command) {
    *out++ = command;
    lastCommand_ = command;
    separate_ = false;
    return out;
  }

  // A number after another needs a blank unless its sign, or its point
  // after a number with a point, parts them.
  char* putNumber(char* out, std::int64_t count) {
    if constexpr (std::endian::native == std::endian::little) {
      // Counts below ten thousand units: the DXF's text of a count of
      // thousandths, which is this text for every count but zero.
      if (count != 0 && count > -coordinateText::directCount && count < coordinateText::directCount) {
        const coordinateText::Text text = coordinateText::textOfCount(static_cast<std::int32_t>(count));
        const char first = static_cast<char>(text.lo & 0xFF);
        // After 1.5 a .5 may follow directly, as 1.5.5 reads as two numbers; after 1 it needs the
        // blank, or 1.5 would be read as one.
        if (separate_ && first != '-' && !(first == '.' && lastHadPoint_)) *out++ = ' ';
        lastHadPoint_ = count % 1000 != 0;
        separate_ = true;
        return coordinateText::put(text, out);
      }
    }
    char digits[32];
    char* end = putThousandths(digits, count);
    const bool hasPoint = std::memchr(digits, '.', static_cast<std::size_t>(end - digits)) != nullptr;
    if (separate_ && digits[0] != '-' && !(digits[0] == '.' && lastHadPoint_)) *out++ = ' ';
    std::memcpy(out, digits, static_cast<std::size_t>(end - digits));
    out += end - digits;
    lastHadPoint_ = hasPoint;
    separate_ = true;
    return out;
  }

  void closePath(DrawingBuffer& buffer) {
    if (!open_) return;
    append(buffer, "\"/>\n");
    open_ = false;
    commands_ = 0;
    separate_ = false;
    lastCommand_ = 0;
  }

  void text(DrawingBuffer& buffer, const PlacedText& t) {
    // Both tables are indexed by the enum's value, so their order must follow Across and Upright.
    static const char* const anchors[] = {"start", "middle", "end"};
    static const char* const baselines[] = {"alphabetic", "text-after-edge", "central", "text-before-edge"};
    const std::string x = thousandthsText(thousandths(t.x)), y = thousandthsText(-thousandths(t.y));
    std::string piece = "<text x=\"" + x + "\" y=\"" + y + "\" font-size=\"" + thousandthsText(thousandths(t.height)) + "\"";
    if (t.across != Across::left) piece += std::string(" text-anchor=\"") + anchors[static_cast<int>(t.across)] + "\"";
    if (t.upright != Upright::baseline)
      piece += std::string(" dominant-baseline=\"") + baselines[static_cast<int>(t.upright)] + "\"";
    // With y turned downwards the sense of rotation turns too, so 90 degrees is written as -90,
    // about the text's own anchor point.
    if (t.angle != 0) piece += " transform=\"rotate(" + thousandthsText(-thousandths(t.angle)) + " " + x + " " + y + ")\"";
    piece += ">" + escaped(t.text) + "</text>\n";
    append(buffer, piece);
  }

  const DrawingExtras& extras_;
  const PlacedValues& values_;
  const DrawingExtent& extent_;
  int part_ = diagram::group::axes;
  bool open_ = false, separate_ = false, lastHadPoint_ = false;
  char lastCommand_ = 0;
  std::size_t commands_ = 0;
  // The pen in thousandths, y already turned; it counts only while a path is open.
  std::int64_t x_ = 0, y_ = 0;
};

}  // namespace

DrawingResult writePicture(const DrawingPlan& plan, DrawingOutput& out) {
  // Placed before the extent is measured, so the picture has room for the texts. Both must outlive
  // the encoder, which keeps references to them.
  const PlacedValues values = plan.drawn.values ? placeValues(plan, out.clock.dateText()) : PlacedValues{};
  const DrawingExtent extent = drawingExtent(plan, values);
  const DrawingFileRules rules{extension, 1 << 16};
  SvgEncoder encoder(plan.drawn, values, extent);
  RunState scratch;
  DrawingOutput pictureOut{out.files, out.clock, out.reportError, out.progress};
  return writeDrawingFile(plan, scratch, pictureOut, rules, encoder);
}

}  // namespace travex::svg
