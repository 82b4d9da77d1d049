// The drawing's extras as a CAD program and a browser see them: layers,
// colours, lines and texts of the DXF read back by ezdxf, the DXB's
// new-layer items by the project's decoder, the SVG picture taken apart by
// an XML reader and compared with the DXF line for line.

#include <gtest/gtest.h>

#include <iterator>

#include <fstream>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/diagram_tracer.h"
#include "tests/support/drawing_test_support.h"
#include "tests/support/drawing_readers.h"
#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "output/layers.h"
#include "model/number_text.h"
#include "output/svg_writer.h"
#include "output/value_labels.h"
#include "platform/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace travex {
namespace {

using testing::PartRecorder;

using testing::python;
using testing::ezdxfAvailable;

const std::string reader = std::string(TRAVEX_SOURCE_DIR) + "/tests/interop/read_drawing_extras.py";

#define REQUIRE_EZDXF() \
  if (!ezdxfAvailable()) GTEST_SKIP() << python << " cannot import ezdxf (Debian package python3-ezdxf)"

struct ReadLine {
  std::string layer;
  double x1, y1, x2, y2;
};
struct ReadText {
  std::string layer;
  double height, rotation;
  int halign, valign;
  double x, y;
  std::string text;
};
struct Read {
  int status = -1;
  std::map<std::string, int> layers;  // name -> colour
  std::vector<ReadLine> lines, svgLines;
  std::vector<std::string> svgStrokes;
  std::vector<ReadText> texts, svgTexts;
  std::vector<std::string> svgAnchors, svgBaselines;
  std::string svgSize;
  std::size_t others = 0;
};

Read readBack(const std::string& dxf, const std::string& svg = "") {
  Read r;
  std::vector<std::string> files{dxf};
  if (!svg.empty()) files.push_back(svg);
  const std::string out = testing::runReader(reader, files, r.status);
  std::istringstream in(out);
  for (std::string kind; in >> kind;) {
    if (kind == "LAYER") {
      std::string name;
      int colour;
      in >> name >> colour;
      r.layers[name] = colour;
    } else if (kind == "LINE") {
      ReadLine l;
      in >> l.layer >> l.x1 >> l.y1 >> l.x2 >> l.y2;
      r.lines.push_back(l);
    } else if (kind == "SVGLINE") {
      ReadLine l;
      in >> l.layer >> l.x1 >> l.y1 >> l.x2 >> l.y2;
      r.svgLines.push_back(l);
    } else if (kind == "TEXT") {
      ReadText t;
      in >> t.layer >> t.height >> t.rotation >> t.halign >> t.valign >> t.x >> t.y;
      std::getline(in >> std::ws, t.text);
      r.texts.push_back(t);
    } else if (kind == "SVGTEXT") {
      ReadText t;
      std::string anchor, baseline;
      in >> t.height >> t.rotation >> anchor >> baseline >> t.x >> t.y;
      std::getline(in >> std::ws, t.text);
      r.svgTexts.push_back(t);
      r.svgAnchors.push_back(anchor);
      r.svgBaselines.push_back(baseline);
    } else if (kind == "SVGSIZE") {
      std::getline(in >> std::ws, r.svgSize);
    } else {
      std::string rest;
      std::getline(in, rest);
      ++r.others;
    }
  }
  return r;
}

struct OnDisk {
  testing::TempDir dir;
  std::string base;
  DrawingResult result;
};

void writeOnDisk(OnDisk& d, const Beam& beam, DrawingOptions options, DrawingWriter writer,
                 const std::string& date = {}) {
  platform::RealFileSystem files;
  testing::TwoReadingClock clock(0, 1);
  clock.date = date;
  std::vector<platform::RuntimeError> errors;
  DrawingOutput out{files, clock, [&](platform::RuntimeError code) { errors.push_back(code); }, nullptr};
  RunState run;
  d.base = d.dir / "TRAVE";
  options.drawingName = d.base;
  d.result = writer(beam, options, run, out);
  EXPECT_TRUE(d.result.complete);
  EXPECT_TRUE(errors.empty());
}

DrawingExtras all() { return {true, true, true, true}; }

// The title block beside the diagrams tells what the printed sheet's does:
// the day from the run's clock, the units, and the legend, in the drawing
// and in its picture alike.
TEST(DxfExtras, TheTitleBlockTellsTheDateFromTheClockInTheDrawingAndItsPicture) {
  REQUIRE_EZDXF();
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.extras.values = true;
  o.extras.svg = true;
  OnDisk d;
  writeOnDisk(d, b, o, &dxf::writeDrawing, "26/12/2026");
  const Read r = readBack(d.base + ".DXF");
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> block;  // the texts right of the beam's end (15 m at 1:50)
  for (const ReadText& t : r.texts)
    if (t.x > 30) block.push_back(t.text);
  const std::vector<std::string> want = {"TRAVE",
                                         "Momenti: 1 cm = 1000 Kgm",
                                         "Tagli: 1 cm = 1000 Kg",
                                         "Lunghezze: 1:50",
                                         "Data: 26/12/2026",
                                         "Unita': Kgm, Kg, Kg/ml, mt",
                                         "Campate: 3",
                                         "Condizioni di carico: 3",
                                         "cc 1",
                                         "cc 2",
                                         "cc 3"};
  EXPECT_EQ(block, want);
  std::ifstream svg(d.base + ".svg");
  const std::string picture((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(picture.find(">Data: 26/12/2026<"), std::string::npos);
}

TEST(DxfExtras, EzdxfReadsTheLayerTableWithItsColours) {
  REQUIRE_EZDXF();
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.extras = all();
  OnDisk d;
  writeOnDisk(d, b, o, &dxf::writeDrawing);
  const Read r = readBack(d.base + ".DXF");
  ASSERT_EQ(r.status, 0);
  const std::map<std::string, int> expected = {{"ASSI", 7},    {"COND_01", layerColour(1)}, {"COND_02", layerColour(2)},
                                               {"COND_03", layerColour(3)}, {"INVILUPPO", 1}, {"VALORI", 150}};
  for (const auto& [name, colour] : expected) {
    ASSERT_EQ(r.layers.count(name), 1u) << name;
    EXPECT_EQ(r.layers.at(name), colour) << name;
  }
  // All 57 conditions, the axes, the envelope and the values: 60 layers
  // and 60 colours that differ both as numbers and as they look.
  std::set<int> colours;
  std::set<std::uint32_t> looks;
  for (int part = 0; part <= diagram::group::values; ++part) {
    colours.insert(layerColour(part));
    looks.insert(colourRgb(layerColour(part)));
    if (part >= 1 && part <= maxConditions) {
      char name[8];
      std::snprintf(name, sizeof name, "COND_%02d", part);
      EXPECT_EQ(layerName(part), name);
    }
  }
  EXPECT_EQ(colours.size(), 60u);
  EXPECT_EQ(looks.size(), 60u);
}

TEST(DxfExtras, EveryLineOnTheLayerOfItsPartAndTheValuesAsTexts) {
  REQUIRE_EZDXF();
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.extras = all();
  OnDisk d;
  writeOnDisk(d, b, o, &dxf::writeDrawing);
  const Read r = readBack(d.base + ".DXF");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.others, 0u);

  PartRecorder parts;
  traceDiagrams(planDrawing(b, o, &roundToThousandths), parts);
  const PlacedValues values = placeValues(planDrawing(b, o, &roundToThousandths));
  ASSERT_EQ(r.lines.size(), parts.drawn.size() + values.ticks.size());
  for (std::size_t k = 0; k < parts.drawn.size(); ++k) {
    EXPECT_EQ(r.lines[k].layer, layerName(parts.drawn[k].part)) << k;
    // The single nearest the thousandths written, as read.
    EXPECT_NEAR(r.lines[k].x1, roundToThousandths(parts.drawn[k].s.x1), 5e-6) << k;
    EXPECT_NEAR(r.lines[k].y2, roundToThousandths(parts.drawn[k].s.y2), 5e-6) << k;
  }
  for (std::size_t k = parts.drawn.size(); k < r.lines.size(); ++k) EXPECT_EQ(r.lines[k].layer, "VALORI");

  // The values of this beam, worked out by hand: span 1's largest moment
  // is condition 2's, M = 3900 x - 1000 x^2, at x = 1.95 m, 3802.5 kgm;
  // span 2's is condition 3's, -4000 + 6083.33^2 / 4000 = 5251.7 kgm; span
  // 3's condition 2's, -4500 + 5125^2 / 4000 = 2066.4 kgm. The supports
  // take -7000 and -6000 (condition 1, both sides alike). The end shears
  // (MD - MS) / L + Q L / 2 and V0 - Q L. The zero points: span 1's upper
  // envelope at 3.90 m (condition 2), its lower one at 3.00 m (condition 3);
  // span 3's upper one where -4500 + 5125 x - 1000 x^2 = 0, at exactly
  // 1.125 m, written 1,13 (halves away from zero). The reactions, the
  // shears meeting at each support: at the first the largest V0 of span 1,
  // 3900 (condition 2); at the second 6166.7 + 6400 (condition 1); at the
  // third 5500 + 5833.3 (condition 1); at the last 2875 (condition 2).
  const std::multiset<std::string> want = {
      "R = 3900 Kg (cc 2)", "R = 12567 Kg (cc 1)", "R = 11333 Kg (cc 1)", "R = 2875 Kg (cc 2)",
      "TRAVE", "Momenti: 1 cm = 1000 Kgm", "Tagli: 1 cm = 1000 Kg", "Lunghezze: 1:50", "Campate: 3",
      "Condizioni di carico: 3", "3803 Kgm (cc 2)", "5252 Kgm (cc 3)", "2066 Kgm (cc 2)", "-7000 Kgm (cc 1)",
      "-6000 Kgm (cc 1)", "+3900 Kg (cc 2)", "-6400 Kg (cc 1)", "+6167 Kg (cc 1)", "-5917 Kg (cc 3)",
      "+5500 Kg (cc 1)", "-2875 Kg (cc 2)",
      // The zero points from the nearest support: 3,90 of span 1 (5 m) is
      // 1,10 from its right, 3,00 is 2,00; 5,33 of span 2 (6 m) 0,67; 2,19
      // of span 3 (4 m) 1,81.
      "1,10 mt", "2,00 mt", "0,75 mt", "0,67 mt", "1,13 mt", "1,81 mt",
      // Span 2's lower envelope stays below zero: highest at 3,208 m (2,79
      // from the right) in condition 2, -1382,6 (by a fine search apart).
      "-1383 Kgm (cc 2) a 2,79 mt",
      // The title block's units and legend, as the printed sheet's.
      "Unita': Kgm, Kg, Kg/ml, mt", "cc 1", "cc 2", "cc 3", "inviluppo"};
  std::multiset<std::string> got;
  for (const ReadText& t : r.texts) {
    got.insert(t.text);
    EXPECT_EQ(t.layer, "VALORI") << t.text;
    EXPECT_DOUBLE_EQ(t.height, t.text == "TRAVE" ? 0.35 : 0.25) << t.text;
  }
  EXPECT_EQ(got, want);
  // The largest moment of span 1 stands centred 0.5 cm below its point,
  // hanging from its top.
  for (const ReadText& t : r.texts) {
    if (t.text != "3803 Kgm (cc 2)") continue;
    EXPECT_EQ(t.halign, 1);
    EXPECT_EQ(t.valign, 3);
    EXPECT_NEAR(t.x, 3.9, 1e-6);
    EXPECT_NEAR(t.y, 50 - 3.8025 - 0.5, 1e-3);
    EXPECT_EQ(t.rotation, 0);
  }
}

TEST(DxfExtras, ANarrowSpanTurnsItsValuesUpright) {
  REQUIRE_EZDXF();
  // 1 m at 1:100 is 1 cm on paper: "64 Kgm (cc 1)" needs more.
  const struct {
    float lengthScale;
    double rotation;
  } cases[] = {{50, 0}, {1000, 90}};
  for (const auto& c : cases) {
    Beam b;
    DrawingOptions o;
    testing::setWorkedExample(b, o);
    o.lengthScale = c.lengthScale;
    o.extras.values = true;
    OnDisk d;
    writeOnDisk(d, b, o, &dxf::writeDrawing);
    const Read r = readBack(d.base + ".DXF");
    ASSERT_EQ(r.status, 0);
    bool seen = false;
    for (const ReadText& t : r.texts) {
      if (t.text != "65 Kgm (cc 1)") continue;
      seen = true;
      EXPECT_EQ(t.rotation, c.rotation) << c.lengthScale;
      // Upright, it reads upwards and ends 0.5 cm below the point.
      if (c.rotation == 90) {
        EXPECT_EQ(t.halign, 2);
      }
    }
    EXPECT_TRUE(seen) << c.lengthScale;
  }
}

TEST(DxfExtras, WithoutLayersEverythingStaysOnLayerZero) {
  REQUIRE_EZDXF();
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.extras.values = o.extras.envelope = true;
  OnDisk d;
  writeOnDisk(d, b, o, &dxf::writeDrawing);
  const Read r = readBack(d.base + ".DXF");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.layers.count("ASSI"), 0u);
  for (const ReadLine& l : r.lines) EXPECT_EQ(l.layer, "0");
  for (const ReadText& t : r.texts) EXPECT_EQ(t.layer, "0");
  EXPECT_FALSE(r.texts.empty());
  // Its TABLES section declares the envelope's linetype and no layer.
  const std::string file = d.dir.read("TRAVE.DXF");
  EXPECT_NE(file.find("0\nTABLE\n2\nLTYPE\n"), std::string::npos);
  EXPECT_EQ(file.find("0\nTABLE\n2\nLAYER\n"), std::string::npos);
}

// The envelope stands out on any layer: dashed (its linetype declared in
// the LTYPE table), red where the layer does not make it so, never on one
// condition alone.
TEST(DxfExtras, TheEnvelopeIsDashedAndRedAndOneConditionHasNone) {
  REQUIRE_EZDXF();
  const std::string auditor = std::string(TRAVEX_SOURCE_DIR) + "/tests/interop/audit_dxf.py";
  for (const bool layers : {false, true}) {
    Beam b;
    DrawingOptions o;
    testing::setPatternedBeam(b, o);
    o.extras.envelope = true;
    o.extras.layers = layers;
    OnDisk d;
    writeOnDisk(d, b, o, &dxf::writeDrawing);
    int status = 0;
    std::istringstream in(testing::runReader(auditor, {d.base + ".DXF"}, status));
    ASSERT_EQ(status, 0);
    std::string line;
    for (int k = 0; k < 4; ++k) std::getline(in, line);
    EXPECT_EQ(line, "handles below the seed, once each");
    std::getline(in, line);  // the counts
    std::size_t dashed = 0, others = 0;
    for (std::string layer, linetype; in >> layer >> linetype && std::getline(in, line);) {
      if (linetype == "TRATTI") {
        ++dashed;
        EXPECT_EQ(layer, layers ? "INVILUPPO" : "0");
      } else {
        ++others;
        EXPECT_EQ(linetype, "BYLAYER");
      }
    }
    EXPECT_GT(dashed, 0u);
    EXPECT_GT(others, dashed);
    const std::string file = d.dir.read("TRAVE.DXF");
    EXPECT_NE(file.find("0\nLTYPE\n2\nTRATTI\n70\n0\n3\nTratti __ __ __\n72\n65\n73\n2\n40\n.9\n49\n.6\n49\n-.3\n"),
              std::string::npos);
    EXPECT_EQ(file.find("8\n0\n6\nTRATTI\n62\n1\n10\n") != std::string::npos, !layers);
  }
  // One condition: its envelope would be itself, and is not drawn.
  testing::WriterRun one, plain;
  for (testing::WriterRun* run : {&one, &plain}) testing::setWorkedExample(run->beam, run->options);
  one.options.extras.envelope = true;
  plain.options.extras.layers = one.options.extras.layers = true;
  ASSERT_TRUE(one.write(&dxf::writeDrawing).complete);
  ASSERT_TRUE(plain.write(&dxf::writeDrawing).complete);
  EXPECT_TRUE(one.files.content("TRAVE.DXF") == plain.files.content("TRAVE.DXF"));
}

TEST(DxfExtras, ThePictureAloneLeavesTheDrawingByteForByte) {
  testing::WriterRun plain, picture;
  for (testing::WriterRun* run : {&plain, &picture}) {
    testing::setPatternedBeam(run->beam, run->options);
    run->options.hatched = "S";
  }
  picture.options.extras.svg = true;
  for (DrawingWriter writer : {&dxf::writeDrawing, &dxb::writeDrawing}) {
    plain.write(writer);
    picture.write(writer);
    for (const char* name : {"TRAVE.DXF", "TRAVE.DXB"}) EXPECT_EQ(plain.files.content(name), picture.files.content(name));
  }
  EXPECT_TRUE(picture.files.exists("TRAVE.svg"));
  EXPECT_FALSE(plain.files.exists("TRAVE.svg"));
}

TEST(DxbExtras, LayersAsNewLayerItemsAndTheEnvelopeAsLines) {
  testing::WriterRun run;
  testing::setPatternedBeam(run.beam, run.options);
  run.options.extras.layers = run.options.extras.envelope = true;
  ASSERT_TRUE(run.write(&dxb::writeDrawing).complete);
  const testing::DxbDrawing d = testing::decodeDxb(run.files.content("TRAVE.DXB"));
  ASSERT_EQ(d.error, "");
  PartRecorder parts;
  traceDiagrams(planDrawing(run.beam, run.options), parts);
  ASSERT_EQ(d.lines.size(), parts.drawn.size());
  // Each line follows the new-layer item of its part; an item only where
  // the part changes.
  std::size_t item = 0;
  std::string layer;
  for (std::size_t k = 0; k < parts.drawn.size(); ++k) {
    while (item < d.layers.size() && d.layers[item].linesBefore == k) layer = d.layers[item++].name;
    ASSERT_EQ(layer, layerName(parts.drawn[k].part)) << k;
  }
  for (std::size_t n = 1; n < d.layers.size(); ++n) EXPECT_NE(d.layers[n].name, d.layers[n - 1].name);
  std::size_t envelopeLines = 0;
  for (const auto& p : parts.drawn) envelopeLines += p.part == diagram::group::envelope;
  EXPECT_GT(envelopeLines, 0u);
  // The envelope's lines in red (1), the others by layer (256).
  std::size_t item2 = 0;
  int colour = 256;
  for (std::size_t k = 0; k < parts.drawn.size(); ++k) {
    while (item2 < d.colours.size() && d.colours[item2].linesBefore == k) colour = d.colours[item2++].colour;
    ASSERT_EQ(colour, parts.drawn[k].part == diagram::group::envelope ? 1 : 256) << k;
  }
}

TEST(DxbExtras, WithoutLayersTheEnvelopeHasALayerAndAColourOfItsOwn) {
  testing::WriterRun run;
  testing::setPatternedBeam(run.beam, run.options);
  run.options.extras.envelope = true;
  ASSERT_TRUE(run.write(&dxb::writeDrawing).complete);
  const testing::DxbDrawing d = testing::decodeDxb(run.files.content("TRAVE.DXB"));
  ASSERT_EQ(d.error, "");
  PartRecorder parts;
  traceDiagrams(planDrawing(run.beam, run.options), parts);
  ASSERT_EQ(d.lines.size(), parts.drawn.size());
  std::size_t layerItem = 0, colourItem = 0;
  std::string layer = "0";
  int colour = 256;
  for (std::size_t k = 0; k < parts.drawn.size(); ++k) {
    while (layerItem < d.layers.size() && d.layers[layerItem].linesBefore == k) layer = d.layers[layerItem++].name;
    while (colourItem < d.colours.size() && d.colours[colourItem].linesBefore == k) colour = d.colours[colourItem++].colour;
    const bool envelope = parts.drawn[k].part == diagram::group::envelope;
    ASSERT_EQ(layer, envelope ? "INVILUPPO" : "0") << k;
    ASSERT_EQ(colour, envelope ? 1 : 256) << k;
  }
  // Into the envelope of the moments, out of it, into that of the shears.
  EXPECT_EQ(d.layers.size(), 3u);
  EXPECT_EQ(d.colours.size(), 3u);
}

TEST(SvgPicture, TheSameLinesAndTextsAsTheDxfInTrueSize) {
  REQUIRE_EZDXF();
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.hatched = "S";
  o.extras = all();
  OnDisk d;
  writeOnDisk(d, b, o, &dxf::writeDrawing);
  const Read r = readBack(d.base + ".DXF", d.base + ".svg");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.svgLines.size(), r.lines.size());
  for (std::size_t k = 0; k < r.lines.size(); ++k) {
    const ReadLine &a = r.lines[k], &s = r.svgLines[k];
    ASSERT_NEAR(s.x1, a.x1, 1e-6) << k;
    ASSERT_NEAR(s.y1, a.y1, 1e-6) << k;
    ASSERT_NEAR(s.x2, a.x2, 1e-6) << k;
    ASSERT_NEAR(s.y2, a.y2, 1e-6) << k;
    char colour[8];
    const int part = a.layer == "ASSI"         ? 0
                     : a.layer == "INVILUPPO"  ? diagram::group::envelope
                     : a.layer == "VALORI"     ? diagram::group::values
                     : a.layer == "TRATTEGGIO" ? diagram::group::hatching
                                               : std::stoi(a.layer.substr(5));
    std::snprintf(colour, sizeof colour, "#%06x", colourRgb(layerColour(part)));
    ASSERT_EQ(s.layer, colour) << k << " " << a.layer;
  }
  ASSERT_EQ(r.svgTexts.size(), r.texts.size());
  static const char* const anchors[] = {"start", "middle", "end"};
  for (std::size_t k = 0; k < r.texts.size(); ++k) {
    EXPECT_EQ(r.svgTexts[k].text, r.texts[k].text);
    EXPECT_NEAR(r.svgTexts[k].x, r.texts[k].x, 1e-6);
    EXPECT_NEAR(r.svgTexts[k].y, r.texts[k].y, 1e-6);
    EXPECT_NEAR(r.svgTexts[k].height, r.texts[k].height, 1e-6);
    EXPECT_EQ(r.svgTexts[k].rotation, r.texts[k].rotation);
    EXPECT_EQ(r.svgAnchors[k], anchors[r.texts[k].halign]);
  }
  // In centimetres, as on paper: the viewBox's units are the drawing's.
  std::istringstream size(r.svgSize);
  std::string width, height;
  double left, top, w, h;
  size >> width >> height >> left >> top >> w >> h;
  EXPECT_NEAR(std::stod(width), w, 1e-9);
  EXPECT_NEAR(std::stod(height), h, 1e-9);
  EXPECT_EQ(width.substr(width.size() - 2), "cm");
}

TEST(SvgPicture, TheSameLinesAsTheDxbUnrounded) {
  REQUIRE_EZDXF();
  Beam b;
  DrawingOptions o;
  testing::setPatternedBeam(b, o);
  o.extras.envelope = o.extras.layers = o.extras.svg = true;
  OnDisk d;
  writeOnDisk(d, b, o, &dxb::writeDrawing);
  const Read r = readBack("-", d.base + ".svg");
  ASSERT_EQ(r.status, 0);
  const testing::DxbDrawing dxb = testing::decodeDxb(d.dir.read("TRAVE.DXB"));
  ASSERT_EQ(dxb.error, "");
  PartRecorder parts;
  traceDiagrams(planDrawing(b, o), parts);
  ASSERT_EQ(r.svgLines.size(), dxb.lines.size());
  ASSERT_EQ(r.svgLines.size(), parts.drawn.size());
  // The DXB edition keeps every coordinate unrounded; the picture writes
  // each to the nearest thousandth.
  for (std::size_t k = 0; k < parts.drawn.size(); ++k) {
    const testing::Segment& s = parts.drawn[k].s;
    ASSERT_NEAR(r.svgLines[k].x1, s.x1, 5.1e-4) << k;
    ASSERT_NEAR(r.svgLines[k].y1, s.y1, 5.1e-4) << k;
    ASSERT_NEAR(r.svgLines[k].x2, s.x2, 5.1e-4) << k;
    ASSERT_NEAR(r.svgLines[k].y2, s.y2, 5.1e-4) << k;
  }
  EXPECT_TRUE(r.svgTexts.empty());
}

TEST(SvgPicture, AFailedPictureLeavesTheOldOneAndTheDrawingWhole) {
  const struct {
    DrawingWriter writer;
    const char* drawing;
  } cases[] = {{&dxf::writeDrawing, "TRAVE.DXF"}, {&dxb::writeDrawing, "TRAVE.DXB"}};
  for (const auto& c : cases) {
    testing::WriterRun run;
    testing::setPatternedBeam(run.beam, run.options);
    run.options.extras.svg = true;
    run.files.files["TRAVE.svg"] = "the picture of yesterday";
    run.files.failCommit("TRAVE.svg", platform::RuntimeError::diskFull);
    const DrawingResult result = run.write(c.writer);
    EXPECT_TRUE(result.complete) << c.drawing;
    EXPECT_FALSE(result.pictureWritten) << c.drawing;
    EXPECT_EQ(run.errors, std::vector<platform::RuntimeError>{platform::RuntimeError::diskFull}) << c.drawing;
    EXPECT_EQ(run.files.content("TRAVE.svg"), "the picture of yesterday") << c.drawing;
    EXPECT_TRUE(run.files.temporaries().empty()) << c.drawing;
    EXPECT_FALSE(run.files.content(c.drawing).empty()) << c.drawing;
  }
}

TEST(SvgPicture, AtMostFortyPerCentOfTheLargestDxf) {
  testing::WriterRun run;
  testing::setManySpans(run.beam, 19, 57, 10);
  run.options.lengthScale = 10;
  run.options.momentScale = 100;
  run.options.hatched = "S";
  run.options.extras.svg = true;
  ASSERT_TRUE(run.write(&dxf::writeDrawing).complete);
  const std::size_t dxfBytes = run.files.content("PONTE.DXF").size(), svgBytes = run.files.content("PONTE.svg").size();
  EXPECT_GT(dxfBytes, 70'000'000u);
  EXPECT_LE(svgBytes, dxfBytes * 2 / 5) << svgBytes << " of " << dxfBytes;
}

}  // namespace
}  // namespace travex
