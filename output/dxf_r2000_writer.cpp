/*
 * Builds the text that surrounds the entities of an AC1015 drawing, in two strings. The first runs
 * from the header through the tables and blocks and leaves ENTITIES open; the second closes that
 * section and adds the objects and the end of the file. The caller writes its entities between the
 * two. Records refer to each other by handle, so the fixed handles, those counted up for linetypes
 * and layers, and those of the entities must never overlap. Each call starts its own text and its
 * own count, so nothing is kept between drawings.
 */
#include "output/dxf_r2000_writer.h"

#include <cstdio>

#include "model/number_text.h"

namespace travex::dxf::r2000 {

namespace {

// The handles of what every drawing holds.
namespace handle {
// Each handle may be used once in a file. 0x1F, missing from these lists, is modelSpace, declared
// in the header for the entities' sake.
constexpr std::uint64_t blockRecords = 0x1, layers = 0x2, styles = 0x3, linetypes = 0x5, views = 0x6, ucs = 0x7,
                        viewports = 0x8, applications = 0x9, dimensionStyles = 0xA;
constexpr std::uint64_t rootDictionary = 0xC, groups = 0xD;
constexpr std::uint64_t standardStyle = 0x11, acad = 0x12;
constexpr std::uint64_t byBlock = 0x14, byLayer = 0x15, continuous = 0x16;
constexpr std::uint64_t paperSpace = 0x1B, paperBlock = 0x1C, paperEnd = 0x1D;
constexpr std::uint64_t modelBlock = 0x20, modelEnd = 0x21;
constexpr std::uint64_t standardDimensionStyle = 0x27, activeViewport = 0x29;
// Linetypes and layers count up from 0x2A and must stop before firstEntity, 0x100. That leaves 214
// handles, one of them for layer 0.
constexpr std::uint64_t firstLinetype = 0x2A;  // the drawing's own linetypes, then its layers
}  // namespace handle

// Collects group code and value pairs, one line each. Each call returns the object, so the groups
// of a record chain in file order. Values go in as they are, so a line break inside one would
// shift every pair after it.
class Text {
 public:
  Text& group(int code, const std::string& value) {
    text_ += std::to_string(code);
    text_ += '\n';
    text_ += value;
    text_ += '\n';
    return *this;
  }
  Text& group(int code, const char* value) { return group(code, std::string(value)); }
  Text& integer(int code, long long value) { return group(code, std::to_string(value)); }
  // Narrowed to single precision before it becomes text, as the number format works on floats.
  Text& number(int code, double value) { return group(code, dxfNumberText(static_cast<float>(value))); }
  Text& handle(int code, std::uint64_t value) { return group(code, handleText(value)); }
  // The codes of a point's coordinates lie ten apart: code 10 gives x under 10, y under 20 and a
  // zero z under 30.
  Text& point(int code, double x, double y) { return number(code, x).number(code + 10, y).number(code + 20, 0); }
  Text& point2(int code, double x, double y) { return number(code, x).number(code + 10, y); }
  // Moves the text out, so it has to be the last call on the object.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// A table's head: its name, handle, owner (none) and count.
void tableHead(Text& t, const char* name, std::uint64_t own, std::size_t count) {
  // The count must match the records that follow, so callers add the fixed entries to the size of
  // their lists.
  t.group(0, "TABLE").group(2, name).handle(5, own).handle(330, 0).group(100, "AcDbSymbolTable");
  t.integer(70, static_cast<long long>(count));
}

// Handle, owning table and the two subclass markers come before a record's own fields. DIMSTYLE
// passes 105 because its handle does not go under group 5.
void recordHead(Text& t, const char* type, std::uint64_t own, std::uint64_t table, const char* subclass,
                int handleCode = 5) {
  t.group(0, type).handle(handleCode, own).handle(330, table).group(100, "AcDbSymbolTableRecord").group(100, subclass);
}

void linetype(Text& t, std::uint64_t own, const std::string& name, const std::string& description,
              const std::vector<double>& pattern) {
  recordHead(t, "LTYPE", own, handle::linetypes, "AcDbLinetypeTableRecord");
  t.group(2, name).integer(70, 0).group(3, description).integer(72, 65).integer(73, static_cast<long long>(pattern.size()));
  double total = 0;
  // Group 40 is the full length of one repeat, gaps counted as positive: a dash of 0.5 and a gap
  // of -0.25 give 0.75. An empty pattern, a continuous line, gives a count and a length of 0 and
  // no group 49.
  for (double v : pattern) total += v < 0 ? -v : v;
  t.number(40, total);
  for (double v : pattern) t.number(49, v).integer(74, 0);
}

}  // namespace

std::string handleText(std::uint64_t value) {
  // A 64-bit value needs at most 16 hexadecimal digits and the terminator, so 24 characters always
  // hold it. No zeros are put in front: 0x1F becomes 1F.
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

// The seed goes into the header, ahead of the entities, so the caller has to know how many handles
// they will take before it asks for this text.
std::string sectionsBeforeEntities(const std::vector<Layer>& layers, const std::vector<Linetype>& linetypes,
                                   std::uint64_t handleSeed) {
  Text t;
  t.group(0, "SECTION").group(2, "HEADER");
  t.group(9, "$ACADVER").group(1, "AC1015");
  t.group(9, "$DWGCODEPAGE").group(3, "ANSI_1252");
  t.group(9, "$INSBASE").point(10, 0, 0);
  t.group(9, "$INSUNITS").integer(70, 5);  // centimetres
  t.group(9, "$MEASUREMENT").integer(70, 1);  // metric
  t.group(9, "$HANDSEED").handle(5, handleSeed);
  t.group(0, "ENDSEC");
  t.group(0, "SECTION").group(2, "CLASSES").group(0, "ENDSEC");

  t.group(0, "SECTION").group(2, "TABLES");
  tableHead(t, "VPORT", handle::viewports, 1);
  recordHead(t, "VPORT", handle::activeViewport, handle::viewports, "AcDbViewportTableRecord");
  t.group(2, "*Active").integer(70, 0).point2(10, 0, 0).point2(11, 1, 1).point2(12, 0, 0).point2(13, 0, 0);
  t.point2(14, 1, 1).point2(15, 0, 0).point(16, 0, 0).point(17, 0, 0);
  t.number(40, 100).number(41, 1.5).number(42, 50).number(43, 0).number(44, 0).number(50, 0).number(51, 0);
  t.integer(71, 0).integer(72, 100).integer(73, 1).integer(74, 3).integer(75, 0).integer(76, 0).integer(77, 0);
  t.integer(78, 0);
  t.group(0, "ENDTAB");

  // The three linetypes every drawing has carry fixed handles; only the drawing's own take theirs
  // from the running count.
  tableHead(t, "LTYPE", handle::linetypes, 3 + linetypes.size());
  linetype(t, handle::byBlock, "ByBlock", "", {});
  linetype(t, handle::byLayer, "ByLayer", "", {});
  linetype(t, handle::continuous, "Continuous", "Solid line", {});
  std::uint64_t next = handle::firstLinetype;
  for (const Linetype& l : linetypes) linetype(t, next++, l.name, l.description, l.pattern);
  t.group(0, "ENDTAB");

  tableHead(t, "LAYER", handle::layers, 1 + layers.size());
  // Layer 0 continues the count after the linetypes. With two linetypes at 2A and 2B it gets 2C,
  // and the first layer of the list 2D.
  recordHead(t, "LAYER", next++, handle::layers, "AcDbLayerTableRecord");
  t.group(2, "0").integer(70, 0).integer(62, 7).group(6, "Continuous");
  for (const Layer& l : layers) {
    recordHead(t, "LAYER", next++, handle::layers, "AcDbLayerTableRecord");
    // The linetype is referred to by name, not by handle, so it must be one the LTYPE table above
    // declares.
    t.group(2, l.name).integer(70, 0).integer(62, l.colour).group(6, l.linetype);
  }
  t.group(0, "ENDTAB");

  tableHead(t, "STYLE", handle::styles, 1);
  recordHead(t, "STYLE", handle::standardStyle, handle::styles, "AcDbTextStyleTableRecord");
  t.group(2, "Standard").integer(70, 0).number(40, 0).number(41, 1).number(50, 0).integer(71, 0).number(42, 0.25);
  t.group(3, "txt").group(4, "");
  t.group(0, "ENDTAB");

  tableHead(t, "VIEW", handle::views, 0);
  t.group(0, "ENDTAB");
  tableHead(t, "UCS", handle::ucs, 0);
  t.group(0, "ENDTAB");

  tableHead(t, "APPID", handle::applications, 1);
  recordHead(t, "APPID", handle::acad, handle::applications, "AcDbRegAppTableRecord");
  t.group(2, "ACAD").integer(70, 0);
  t.group(0, "ENDTAB");

  tableHead(t, "DIMSTYLE", handle::dimensionStyles, 1);
  t.group(100, "AcDbDimStyleTable");
  recordHead(t, "DIMSTYLE", handle::standardDimensionStyle, handle::dimensionStyles, "AcDbDimStyleTableRecord", 105);
  t.group(2, "Standard").integer(70, 0);
  t.group(0, "ENDTAB");

  // These two records own the blocks written below, and the model space one owns the entities too.
  tableHead(t, "BLOCK_RECORD", handle::blockRecords, 2);
  recordHead(t, "BLOCK_RECORD", modelSpace, handle::blockRecords, "AcDbBlockTableRecord");
  t.group(2, "*Model_Space");
  recordHead(t, "BLOCK_RECORD", handle::paperSpace, handle::blockRecords, "AcDbBlockTableRecord");
  t.group(2, "*Paper_Space");
  t.group(0, "ENDTAB");
  t.group(0, "ENDSEC");

  t.group(0, "SECTION").group(2, "BLOCKS");
  // Begin and end are entities with handles of their own but the same owner, the block record of
  // that name. Group 67 marks both as paper space and is left out for model space.
  auto block = [&](std::uint64_t begin, std::uint64_t end, std::uint64_t owner, const char* name, bool paper) {
    t.group(0, "BLOCK").handle(5, begin).handle(330, owner).group(100, "AcDbEntity");
    if (paper) t.integer(67, 1);
    t.group(8, "0").group(100, "AcDbBlockBegin").group(2, name).integer(70, 0).point(10, 0, 0).group(3, name);
    t.group(1, "");
    t.group(0, "ENDBLK").handle(5, end).handle(330, owner).group(100, "AcDbEntity");
    if (paper) t.integer(67, 1);
    t.group(8, "0").group(100, "AcDbBlockEnd");
  };
  block(handle::modelBlock, handle::modelEnd, modelSpace, "*Model_Space", false);
  block(handle::paperBlock, handle::paperEnd, handle::paperSpace, "*Paper_Space", true);
  t.group(0, "ENDSEC");
  t.group(0, "SECTION").group(2, "ENTITIES");
  return t.take();
}

// Starts by closing the ENTITIES section that sectionsBeforeEntities left open. The root
// dictionary has no owner, and its one entry, ACAD_GROUP, points to the empty group dictionary,
// which names the root as its owner.
std::string sectionsAfterEntities() {
  Text t;
  t.group(0, "ENDSEC");
  t.group(0, "SECTION").group(2, "OBJECTS");
  t.group(0, "DICTIONARY").handle(5, handle::rootDictionary).handle(330, 0).group(100, "AcDbDictionary");
  t.integer(281, 1).group(3, "ACAD_GROUP").handle(350, handle::groups);
  t.group(0, "DICTIONARY").handle(5, handle::groups).handle(330, handle::rootDictionary).group(100, "AcDbDictionary");
  t.integer(281, 1);
  t.group(0, "ENDSEC");
  t.group(0, "EOF");
  return t.take();
}

}  // namespace travex::dxf::r2000
