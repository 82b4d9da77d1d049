/*
 * Draws the moment and shear diagrams as a PDF to scale, with a frame and a title block, on one
 * sheet or split over overlapping A3 pages. writeSheet places the values, measures the drawing,
 * builds the title block and lays out the sheet before the encoder starts, since the encoder only
 * reads those results. The encoder writes the sheet once as a form measured in centimetres: begin
 * opens it, group and line stream the traced segments into it, and end adds values and title
 * block, closes it and writes the pages that show it. A running byte count gives the object
 * offsets and the stream length, so it must include all that goes into the buffer.
 */
#include "output/pdf_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/thousandths_text.h"
#include "output/diagram_tracer.h"
#include "output/drawing_extent.h"
#include "output/drawing_file.h"
#include "output/italian_number.h"
#include "output/layers.h"
#include "output/value_labels.h"
#include "pdf/pdf_file.h"
#include "pdf/sheet_layout.h"
#include "pdf/win_ansi.h"
#include "platform/cp437.h"

namespace travex::sheet {

namespace {

using pdf::decimal;

// The title block: as wide as the standard one, rows of lettering 2.5 mm
// high (the name 3.5 mm), a legend of the conditions and a scale bar.
constexpr double titleWidth = 18;
constexpr double inset = 0.3;        // lettering from the block's left and right sides
// Row heights in cm: each row first lowers y by its height, then sets its lettering a little above
// the new y.
constexpr double nameRow = 1.0;
constexpr double infoRow = 0.55;
constexpr double legendRow = 0.5;
constexpr double scaleRow = 1.4;
constexpr double textCap = 0.25;
constexpr double smallCap = 0.2;
constexpr double sampleLength = 1.0;  // of a condition's line in the legend
// Must agree with the five blocks of 1 cm that scaleBar draws.
constexpr double scaleBarLength = 5;  // cm on paper

// Line widths on paper, cm.
constexpr double frameWidth = 0.07;
constexpr double thickWidth = 0.035;
constexpr double thinWidth = 0.018;
constexpr double axisWidth = 0.025;
constexpr double curveWidth = 0.018;
constexpr double envelopeWidth = 0.035;

// 72 points to the inch over 2.54 cm: the scale that lets the page contents be written in
// centimetres.
constexpr const char* pointsPerCmText = "28.3464567";

// The font is declared with WinAnsiEncoding, so texts must be in that encoding before they are
// measured or written.
std::string win(const std::string& utf8) { return pdf::winAnsiFromUtf8(utf8); }

// A text aligned on its point as the drawing's texts are (DXF alignment),
// its height the height of its capitals, turned upright when angle is 90.
std::string textOperators(double x, double y, double cap, double angle, Across across, Upright upright,
                          const std::string& winAnsi) {
  // The font size at which capitals are exactly cap high.
  const double size = cap / pdf::helveticaCapHeight;
  // The value of across counts half text widths to move back, which relies on left, centre and
  // right being 0, 1 and 2: a centred text 4 cm wide starts 2 cm before its point.
  const double dx = -pdf::helveticaTextWidth(winAnsi, size) * static_cast<int>(across) / 2;
  const double dy = upright == Upright::bottom   ? pdf::helveticaDescender * size
                    : upright == Upright::middle ? -cap / 2
                    : upright == Upright::top    ? -cap
                                                 : 0;
  const bool turned = angle != 0;
  // On a turned text, along the line is +y and up from the baseline is -x, so dx goes to y and dy
  // is taken from x. Any angle but 0 is drawn at 90 degrees.
  const double px = turned ? x - dy : x + dx, py = turned ? y + dx : y + dy;
  return "BT /F1 " + decimal(size) + " Tf " + (turned ? "0 1 -1 0 " : "1 0 0 1 ") + decimal(px) + " " +
         decimal(py) + " Tm " + pdf::stringLiteral(winAnsi) + " Tj ET\n";
}

std::string leftText(double x, double y, double cap, const std::string& utf8) {
  return textOperators(x, y, cap, 0, Across::left, Upright::baseline, win(utf8));
}

std::string lineOperators(double x1, double y1, double x2, double y2) {
  return decimal(x1) + " " + decimal(y1) + " m " + decimal(x2) + " " + decimal(y2) + " l S\n";
}

// Sets the stroke colour only; lettering is filled and keeps the fill colour set by "0 g".
std::string strokeStyle(std::uint32_t rgb, double width) {
  return pdf::rgbOperands(rgb) + " RG " + decimal(width) + " w\n";
}

std::uint32_t partColour(int part) { return colourRgb(layerColour(part)); }

// Cuts at the last separator of either kind, so C:\LAVORI\TRAVE1 gives TRAVE1; a name without one
// is returned whole.
std::string nameOnly(const std::string& name) {
  const auto cut = name.find_last_of("\\/");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// What the title block tells, and its operators drawn from its upper left
// corner downwards (y below zero).
class TitleBlock {
 public:
  // Composes all the operators at once, because the height depends on the legend's rows and the
  // sheet's layout needs it before anything is written.
  TitleBlock(const DrawingOptions& options, const DrawingExtras& drawn, const diagram::Working& w,
             const std::string& date) {
    const double width = titleWidth;
    double y = 0;
    // Takes y by reference, so each rule falls at the lower edge of the row just written. It sets
    // the width but keeps the current colour.
    auto rule = [&](double lineWidth) {
      ops_ += decimal(lineWidth) + " w " + lineOperators(0, y, width, y);
    };
    ops_ += strokeStyle(0, thinWidth) + "0 g\n";

    y -= nameRow;
    ops_ += leftText(inset, y + 0.33, 0.35, platform::cp437ToUtf8(nameOnly(options.drawingName)));
    ops_ += textOperators(width - inset, y + 0.33, smallCap, 0, Across::right, Upright::baseline,
                          win("TRAVEX - diagrammi del momento e del taglio"));
    rule(thickWidth);

    auto info = [&](const std::string& left, const std::string& right) {
      y -= infoRow;
      ops_ += leftText(inset, y + 0.17, textCap, left);
      if (!right.empty()) ops_ += leftText(width / 2 + inset, y + 0.17, textCap, right);
    };
    const SheetUnits units{drawn.tonnes};
    info("Data: " + date, "Unità: " + unitsList(units));
    info("Scala Momento: 1 cm = " + units.momentScale(options.momentScale),
         "Campate: " + std::to_string(w.spans));
    info(w.shear ? "Scala Taglio: 1 cm = " + units.forceScale(options.shearScale) : "Diagramma del taglio: no",
         "Condizioni di carico: " + std::to_string(w.conditions));
    info("Scala Lunghezze: 1 cm = " + italianScale(options.lengthScale) + " cm (1:" +
             italianScale(options.lengthScale) + ")",
         "1 unità del disegno = 1 cm sul foglio");
    rule(thinWidth);

    legend(drawn, w, options.loadedSpans, y);
    rule(thinWidth);

    y -= scaleRow;
    scaleBar(options, y);
    height_ = -y;
    // y is negative here: a block 8 cm high has y = -8 and gives the rectangle "0 -8 18 8". The
    // outline comes last, over the ends of the rules.
    ops_ += strokeStyle(0, thickWidth) + "0 " + decimal(y) + " " + decimal(width) + " " + decimal(-y) + " re S\n";
  }

  double height() const { return height_; }
  double width() const { return titleWidth; }
  // The block with its lower left corner at (x, y).
  std::string at(double x, double y) const {
    // The operators run from 0 down to -height, so raising them by the height puts the lower edge
    // at y. The q and Q pair keeps the block's colours and shift from what follows.
    return "q 1 0 0 1 " + decimal(x) + " " + decimal(y + height_) + " cm\n" + ops_ + "Q\n";
  }

 private:
  // The text is kept already encoded, so that the width measured for the columns is that of the
  // bytes drawn.
  struct Entry {
    std::uint32_t colour;
    double lineWidth;
    std::string text;  // WinAnsi
    bool dashed = false;
  };

  // Moves the caller's y down past its rows, so the rule and the scale bar that follow land below
  // the legend however many entries there are.
  void legend(const DrawingExtras& drawn, const diagram::Working& w, const std::vector<std::string>& loaded,
              double& y) {
    y -= infoRow;
    ops_ += leftText(inset, y + 0.17, textCap, "Legenda");
    std::vector<Entry> entries;
    for (int j = 1; j <= w.conditions; ++j) {
      entries.push_back({partColour(j), 0.05, win(legendText(j, loaded))});
    }
    if (drawn.envelope && w.conditions > 1)
      entries.push_back({partColour(diagram::group::envelope), envelopeWidth, win("inviluppo"), true});
    double widest = 0;
    const double size = textCap / pdf::helveticaCapHeight;
    for (const Entry& e : entries) widest = std::fmax(widest, pdf::helveticaTextWidth(e.text, size));
    // All columns are as wide as the longest entry needs: with a widest text of 3 cm an entry
    // takes 4.9 cm, and 17.4 cm of room holds 3 columns. At least one column is kept, however long
    // the text, which also keeps the remainder below from dividing by zero.
    const double entryWidth = sampleLength + 0.3 + widest + 0.6;
    const int columns = std::max(1, static_cast<int>((titleWidth - 2 * inset) / entryWidth));
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const int column = static_cast<int>(k % static_cast<std::size_t>(columns));
      // Only the first entry of a row moves down; the others share its base line.
      if (column == 0) y -= legendRow;
      const double x = inset + column * entryWidth, base = y + 0.15;
      const Entry& e = entries[k];
      // The dash pattern is undone right after the sample, or every later line of the block would
      // be dashed too.
      ops_ += strokeStyle(e.colour, e.lineWidth) + (e.dashed ? "[.3 .15] 0 d " : "") +
              lineOperators(x, base + 0.1, x + sampleLength, base + 0.1) + (e.dashed ? "[] 0 d\n" : "");
      ops_ += textOperators(x + sampleLength + 0.3, base, textCap, 0, Across::left, Upright::baseline, e.text);
    }
    // Back to black: the rule drawn next sets no colour and would otherwise take that of the last
    // entry.
    ops_ += strokeStyle(0, thinWidth);
    y -= 0.15;
  }

  // Five centimetres of paper in five blocks, alternately filled, and the
  // metres of beam they stand for.
  void scaleBar(const DrawingOptions& options, double y) {
    const double x0 = inset, barY = y + 0.55, barH = 0.2;
    // Blocks 0, 2 and 4 are filled and outlined (B), blocks 1 and 3 only outlined (S).
    for (int k = 0; k < 5; ++k) {
      const double x = x0 + k;
      const std::string box = decimal(x) + " " + decimal(barY) + " 1 " + decimal(barH) + " re ";
      ops_ += box + (k % 2 == 0 ? "B\n" : "S\n");
    }
    // Paper centimetres times the scale give centimetres of beam, then metres: at 1:50 the bar
    // stands for 5 × 50 / 100 = 2.5 m.
    const double metres = scaleBarLength * static_cast<double>(options.lengthScale) / 100;
    ops_ += textOperators(x0, barY - 0.12, smallCap, 0, Across::centre, Upright::top, "0");
    ops_ += textOperators(x0 + scaleBarLength, barY - 0.12, smallCap, 0, Across::centre, Upright::top,
                          win(italianNumber(metres, 2) + " mt"));
    ops_ += leftText(x0 + scaleBarLength + 0.8, barY, textCap,
                     "5 cm sul foglio = " + italianNumber(metres, 2) + " mt di trave");
  }

  std::string ops_;
  double height_ = 0;
};

// The whole file: the sheet once, as a form that every page shows (all of
// it on one sheet, or its part on each A3 sheet), the lines of the drawing
// streamed into it as they are traced.
class SheetEncoder {
 public:
  // Keeps references to all its arguments, which must outlive the encoder; writeSheet holds them
  // until the file is written.
  SheetEncoder(const DrawingOptions& options, const PlacedValues& values, const DrawingExtent& extent,
               const pdf::SheetLayout& layout, const std::vector<pdf::Tile>& tiles, const TitleBlock& title)
      : options_(options), values_(values), extent_(extent), layout_(layout), tiles_(tiles), title_(title) {}

  void begin(DrawingBuffer& buffer) {
    put(buffer, pdf::fileHeader());
    object(buffer, catalogue, "<< /Type /Catalog /Pages 2 0 R >>\n");
    std::string kids;
    // The page tree comes before the pages, so it names them by the numbers pageObject will give
    // them later.
    for (std::size_t k = 0; k < pageCount(); ++k) kids += (k ? " " : "") + std::to_string(pageObject(k)) + " 0 R";
    object(buffer, pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount()) + " >>\n");
    object(buffer, font, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\n");
    const std::string title = pdf::stringLiteral(win(platform::cp437ToUtf8(nameOnly(options_.drawingName))));
    object(buffer, information, "<< /Title " + title + " /Creator (TRAVEX) /Producer (TRAVEX) >>\n");
    // The form stays open until end(). Its length is not known yet, so the dictionary refers to
    // object 6, written once the stream is closed.
    put(buffer, objects_.open(form, written_));
    put(buffer, "<< /Type /XObject /Subtype /Form /BBox [0 0 " + decimal(layout_.width) + " " +
                    decimal(layout_.height) + "] /Resources << /Font << /F1 3 0 R >> >> /Length " +
                    std::to_string(formLength) + " 0 R >>\nstream\n");
    // Taken just after the "stream" line, so that the length covers the contents alone.
    streamStart_ = written_;
    const double inner = 2 * pdf::margin;
    put(buffer, "1 J 1 j\n" + strokeStyle(0, frameWidth) + decimal(pdf::margin) + " " + decimal(pdf::margin) + " " +
                    decimal(layout_.width - inner) + " " + decimal(layout_.height - inner) + " re S\n");
    // Shifts the drawing so that the lower left corner of its extent falls on the place the layout
    // gives it; an empty extent has no corner to use and counts as 0. The q opened here is closed
    // in end(), before the title block.
    const double minX = extent_.empty() ? 0 : extent_.minX, minY = extent_.empty() ? 0 : extent_.minY;
    put(buffer, "q 1 0 0 1 " + decimal(layout_.drawingX - minX) + " " + decimal(layout_.drawingY - minY) + " cm\n");
    // Gives the first segments a style even if no group is announced before them.
    style(buffer, diagram::group::axes);
  }

  // A PDF path takes the colour and width in force when it is stroked, so the pending path must be
  // painted before the style changes. Announcing the same part again leaves the path unbroken.
  void group(DrawingBuffer& buffer, int part) {
    if (part == part_) return;
    stroke(buffer);
    style(buffer, part);
  }

  void line(DrawingBuffer& buffer, float x1, float y1, float x2, float y2) {
    // Ends are compared in whole thousandths, as they are written, so that two points with the
    // same text join into one path even if their floats differ slightly.
    const std::int64_t ax = thousandths(x1), ay = thousandths(y1);
    const std::int64_t bx = thousandths(x2), by = thousandths(y2);
    if (open_ && segments_ >= segmentsPerPath) stroke(buffer);
    char* const start = buffer.reserve();
    char* out = start;
    // A segment that starts where the last one ended needs no "m": after one ending at (2, 0), a
    // segment from there to (3, 1) adds only "3 1 l". After a stroke no path is open, so the point
    // is written again.
    if (!open_ || ax != x_ || ay != y_) {
      out = putThousandths(out, ax);
      *out++ = ' ';
      out = putThousandths(out, ay);
      *out++ = ' ';
      *out++ = 'm';
      *out++ = ' ';
      open_ = true;
    }
    out = putThousandths(out, bx);
    *out++ = ' ';
    out = putThousandths(out, by);
    *out++ = ' ';
    *out++ = 'l';
    *out++ = '\n';
    x_ = bx, y_ = by;
    ++segments_;
    // These bytes go straight into the buffer and not through put(), so they are counted here;
    // without this the offsets and the stream length would be wrong.
    written_ += static_cast<std::uint64_t>(out - start);
    buffer.commit(out);
  }

  void end(DrawingBuffer& buffer) {
    // Paints what is pending and ends the envelope's dashes, so the ticks are drawn solid in the
    // values' style.
    group(buffer, diagram::group::values);
    for (const Tick& t : values_.ticks) line(buffer, t.x1, t.y1, t.x2, t.y2);
    stroke(buffer);
    put(buffer, "0 g\n");
    for (const PlacedText& t : values_.texts) {
      put(buffer, textOperators(t.x, t.y, t.height, t.angle, t.across, t.upright, t.text));
    }
    put(buffer, "Q\n");
    // After the Q that undoes the drawing's shift, since the block is placed in sheet coordinates.
    put(buffer, title_.at(layout_.titleX, layout_.titleY));
    // Must be taken before "endstream" is written, which is not part of the contents.
    const std::uint64_t length = written_ - streamStart_;
    put(buffer, "endstream\nendobj\n");
    object(buffer, formLength, std::to_string(length) + "\n");
    for (std::size_t k = 0; k < pageCount(); ++k) page(buffer, k);
    put(buffer, objects_.end(written_, catalogue, information));
  }

 private:
  // The objects: the catalogue, the page tree, the font, the document's
  // information, the sheet as a form and its length, then each page and
  // its content.
  static constexpr int catalogue = 1, pages = 2, font = 3, information = 4, form = 5, formLength = 6;
  // A longer path is stroked in parts: 5000 joined segments make paths of 2000, 2000 and 1000.
  static constexpr std::size_t segmentsPerPath = 2000;

  // No tiles means that the whole sheet fits on one page.
  std::size_t pageCount() const { return tiles_.empty() ? 1 : tiles_.size(); }
  // Each page takes two numbers, itself and then its content: pages are 7, 9, 11 and contents 8,
  // 10, 12.
  static int pageObject(std::size_t k) { return 7 + 2 * static_cast<int>(k); }

  void put(DrawingBuffer& buffer, const std::string& text) {
    buffer.append(text.data(), text.size());
    written_ += text.size();
  }

  // The table is given the byte count before the object's own text is added, which is the offset
  // where the object starts. The body must end with a newline.
  void object(DrawingBuffer& buffer, int number, const std::string& body) {
    put(buffer, objects_.open(number, written_));
    put(buffer, body);
    put(buffer, "endobj\n");
  }

  // Does nothing without an open path, so it can be called before any change of state.
  void stroke(DrawingBuffer& buffer) {
    if (!open_) return;
    put(buffer, "S\n");
    open_ = false;
    segments_ = 0;
  }

  // The stroke of a part: its colour and weight; the envelope dashed.
  void style(DrawingBuffer& buffer, int part) {
    // The dash pattern lasts until it is changed, so it is removed on leaving the envelope.
    if (part_ == diagram::group::envelope) put(buffer, "[] 0 d\n");
    part_ = part;
    if (part == diagram::group::hatching) {
      put(buffer, strokeStyle(0x808080, 0.012));
    } else if (part == diagram::group::axes || part == diagram::group::values) {
      // On paper axes and values are black, not in the colours of their layers.
      put(buffer, strokeStyle(0, part == diagram::group::axes ? axisWidth : curveWidth));
    } else if (part == diagram::group::envelope) {
      put(buffer, strokeStyle(partColour(part), envelopeWidth) + "[.6 .3] 0 d\n");
      return;
    } else {
      put(buffer, strokeStyle(partColour(part), curveWidth));
    }
  }

  void page(DrawingBuffer& buffer, std::size_t k) {
    // The layout names no paper when the sheet is split; the pages are then A3.
    const pdf::Paper& paper = layout_.paper != nullptr ? *layout_.paper : pdf::a3;
    std::string content = "q " + std::string(pointsPerCmText) + " 0 0 " + pointsPerCmText + " 0 0 cm\n";
    if (tiles_.empty()) {
      content += "/S Do\n";
    } else {
      content += tileOperators(tiles_[k]);
    }
    content += "Q\n";
    const double width = paper.width * pdf::pointsPerCm, height = paper.height * pdf::pointsPerCm;
    object(buffer, pageObject(k),
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + decimal(width) + " " + decimal(height) +
               "] /Resources << /XObject << /S 5 0 R >> /Font << /F1 3 0 R >> >> /Contents " +
               std::to_string(pageObject(k) + 1) + " 0 R >>\n");
    // The content is complete in memory, so its length is written directly, unlike the form's.
    object(buffer, pageObject(k) + 1,
           "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream\n");
  }

  // One A3 sheet: its part of the sheet clipped to the area inside its
  // margin, the marks where the neighbouring sheets overlap it, and its
  // number in the margin.
  std::string tileOperators(const pdf::Tile& t) const {
    const double m = pdf::margin, w = pdf::tileWidth, h = pdf::tileHeight, o = pdf::tileOverlap;
    // The clipping ends with the Q after the form is shown; the marks and the sheet number lie in
    // the margin and would be cut off by it.
    std::string ops = "q " + decimal(m) + " " + decimal(m) + " " + decimal(w) + " " + decimal(h) + " re W n\n";
    // Brings the point (t.x, t.y) of the sheet to the lower left corner of the shown area.
    ops += "1 0 0 1 " + decimal(m - t.x) + " " + decimal(m - t.y) + " cm /S Do Q\n";
    ops += "1 J " + strokeStyle(0, thinWidth);
    ops += decimal(m) + " " + decimal(m) + " " + decimal(w) + " " + decimal(h) + " re S\n";
    // Relies on the last tile being the one in the last row and the last column.
    const int rows = tiles_.back().row, columns = tiles_.back().column;
    const double mark = 0.7;  // into the margin, from the shown area
    auto across = [&](double x) {  // marks above and below the shown area
      ops += lineOperators(x, m, x, m - mark) + lineOperators(x, m + h, x, m + h + mark);
    };
    auto upright = [&](double y) {  // marks left and right of it
      ops += lineOperators(m, y, m - mark, y) + lineOperators(m + w, y, m + w + mark, y);
    };
    // Marks go only on sides with a neighbour, one overlap in from the edge. Rows count from the
    // top, so a sheet with one above it is marked near its upper edge.
    if (t.column > 1) across(m + o);
    if (t.column < columns) across(m + w - o);
    if (t.row > 1) upright(m + h - o);
    if (t.row < rows) upright(m + o);
    // Counted along the rows: with 3 columns, row 2, column 1 is sheet 4.
    const std::size_t number = static_cast<std::size_t>((t.row - 1) * columns + t.column);
    ops += "0 g\n" + leftText(m, 0.35, smallCap,
                              "Foglio " + std::to_string(number) + " di " + std::to_string(tiles_.size()) +
                                  " (riga " + std::to_string(t.row) + " di " + std::to_string(rows) + ", colonna " +
                                  std::to_string(t.column) + " di " + std::to_string(columns) +
                                  ") - fogli sovrapposti di 1 cm: far combaciare i segni");
    return ops;
  }

  const DrawingOptions& options_;
  const PlacedValues& values_;
  const DrawingExtent& extent_;
  const pdf::SheetLayout& layout_;
  const std::vector<pdf::Tile>& tiles_;
  const TitleBlock& title_;
  pdf::ObjectTable objects_;
  // Bytes written since the start of the file, and their count where the form's contents begin.
  std::uint64_t written_ = 0, streamStart_ = 0;
  // No part yet, so the first style has no dashes to undo.
  int part_ = -1;
  bool open_ = false;
  std::size_t segments_ = 0;
  // The end of the last segment in thousandths; meaningful only while a path is open.
  std::int64_t x_ = 0, y_ = 0;
};

}  // namespace

DrawingResult writeSheet(const DrawingPlan& plan, DrawingOutput& out) {
  const PlacedValues values = plan.drawn.values ? placeValues(plan, out.clock.dateText()) : PlacedValues{};
  // Measured together with the placed values, so the sheet has room for them as well as for the
  // lines.
  const DrawingExtent extent = drawingExtent(plan, values);
  const double width = extent.empty() ? 0 : extent.maxX - extent.minX;
  const double height = extent.empty() ? 0 : extent.maxY - extent.minY;
  const TitleBlock title(plan.options, plan.drawn, plan.working, out.clock.dateText());
  const pdf::SheetLayout layout = pdf::layOutSheet(width, height, title.width(), title.height());
  std::vector<pdf::Tile> tiles;
  if (layout.paper == nullptr) {
    // Neighbouring sheets share an overlap, so each covers only its size less that overlap. The
    // counts stay in floating point because those of a huge drawing might not fit an integer.
    const double across = std::ceil(layout.width / (pdf::tileWidth - pdf::tileOverlap));
    const double upright = std::ceil(layout.height / (pdf::tileHeight - pdf::tileOverlap));
    // Written as a negated comparison so that a count that is not a number is refused too. The
    // return comes before the tiles are built and before the file is begun.
    if (!(across * upright <= mostA3Sheets)) {
      DrawingResult result;
      result.sheetTooLarge = true;
      return result;
    }
    tiles = pdf::tileOnA3(layout.width, layout.height);
  }
  const DrawingFileRules rules{extension, 1 << 16};
  SheetEncoder encoder(plan.options, values, extent, layout, tiles, title);
  // The writer needs a run state, but this function has none to pass on, so what is put in it is
  // dropped.
  RunState scratch;
  DrawingOutput sheetOut{out.files, out.clock, out.reportError, out.progress};
  return writeDrawingFile(plan, scratch, sheetOut, rules, encoder);
}

}  // namespace travex::sheet
