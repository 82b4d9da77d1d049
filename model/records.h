// The records of one run: the beam, the drawing settings, the data-file
// answers and the navigation state. Created once at start-up, passed by
// reference, never cleared while the program runs.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace travex {

inline constexpr int maxSpans = 19;
inline constexpr int maxConditions = 57;

// Tables are indexed from 1, as the user sees them: element 0 is unused.
template <typename T>
using SpanTable = std::array<T, maxSpans + 1>;
// Indexed [span i][condition k], 1 <= i <= 19, 1 <= k <= 57.
template <typename T>
using LoadTable = std::array<std::array<T, maxConditions + 1>, maxSpans + 1>;

// Every number the user types is held twice: the value as a 32-bit float and
// the text the field editor accepted for it. Texts are code page 437 bytes.
struct Beam {
  float spanCount = 0;
  std::string spanCountText;
  float conditionCount = 0;
  std::string conditionCountText;
  SpanTable<float> spanLength{};
  SpanTable<std::string> spanLengthText;
  LoadTable<float> q{};
  LoadTable<std::string> qText;
  LoadTable<float> ms{};
  LoadTable<std::string> msText;
  LoadTable<float> md{};
  LoadTable<std::string> mdText;
};

// A span table with every element (0 included) set to `value`.
template <typename T>
SpanTable<T> filledSpanTable(const T& value) {
  SpanTable<T> table;
  table.fill(value);
  return table;
}

// The ends of the beam, as typed: "A" pinned (appoggio), "I" fixed
// (incastro), "S" free (sbalzo: the end span is a cantilever).
namespace beamEnd {
inline constexpr const char* pinned = "A";
inline constexpr const char* fixed = "I";
inline constexpr const char* cantilever = "S";
}  // namespace beamEnd

// What the engineer gives the solver, in the F2 window of the load-condition
// table or on the command line, held for the rest of the run. Numbers are
// held twice, value and text, like every typed number; tables are indexed
// from 1 like the beam's.
struct SolverInput {
  std::string leftEnd = beamEnd::pinned;
  std::string rightEnd = beamEnd::pinned;
  // EJ of span i over EJ of the first span.
  SpanTable<float> stiffness = filledSpanTable(1.0f);
  SpanTable<std::string> stiffnessText = filledSpanTable(std::string("1"));
  // Permanent load G and variable load P of every span, kg/m.
  SpanTable<float> permanent{};
  SpanTable<std::string> permanentText;
  SpanTable<float> variable{};
  SpanTable<std::string> variableText;
  // The partial factors: gammaG on every span, gammaQ on the loaded ones.
  float permanentFactor = 1.3f;
  std::string permanentFactorText = "1.3";
  float variableFactor = 1.5f;
  std::string variableFactorText = "1.5";
  // What the F2 window of the load-condition table does with PgDn, as last
  // typed there: "M" the moments of every condition from its own Q, "S" the
  // load arrangements of G and P, "V" the check of the condition shown.
  std::string windowTask = "M";
  // The load conditions the last arrangement of this run made: their count
  // (0 when the beam's conditions are not arranged ones) and, per span i and
  // condition k, whether the arrangement loads span i with P.
  // The loads it gave are kept too, so that a condition whose Q was changed
  // since is no longer taken for an arranged one.
  int arrangedConditions = 0;
  LoadTable<bool> loadedSpans{};
  LoadTable<float> arrangedQ{};
};

// What a drawing tells beyond the diagrams' lines, asked for on the command
// line when the program starts and held for every drawing of the run. No
// screen shows them and the beam data file does not record them; all off,
// every drawing is exactly the plain one.
struct DrawingExtras {
  bool values = false;    // --valori: extremes, zero-moment points, title block
  bool envelope = false;  // --inviluppo: upper and lower envelope
  bool layers = false;    // --strati: a layer and a colour per load condition
  bool svg = false;       // --svg: NAME.svg beside the drawing
  bool pdf = false;       // --pdf: NAME.pdf, the printed sheet in true scale
  bool r2000 = false;     // --r2000: the DXF as AutoCAD 2000 writes it (AC1015, centimetres)
  bool tonnes = false;    // --tm: values and scales in tonne-metres and tonnes
  bool table = false;     // --tabella: NAME-valori.csv, the values as a table for a spreadsheet
  // What changes the drawing file or adds a drawing beside it; the table of
  // values leaves the drawing the plain one, and the units alone change
  // nothing without values or a sheet.
  bool drawingExtras() const { return values || envelope || layers || svg || pdf || r2000; }
  bool any() const { return drawingExtras() || table || tonnes; }
};

struct DrawingOptions {
  std::string shearWanted = "S";
  float momentScale = 0;
  std::string momentScaleText;
  float shearScale = 0;
  std::string shearScaleText;
  float lengthScale = 0;
  std::string lengthScaleText;
  float axisDistance = 0;
  std::string axisDistanceText;
  std::string hatched = "S";
  std::string drawingName;  // without extension, at most 36 characters
  float spare = 0;          // only the beam data file reads and writes it
  DrawingExtras extras;
  // Per load condition k (element 0 unused), the spans its arrangement of
  // this run loads, as the title block of --valori lists them ("1, 3, 5");
  // empty when the conditions are not arranged ones. Set by the one who
  // draws, just before each drawing (loadedSpansTexts of the solver); the
  // beam data file does not record it.
  std::vector<std::string> loadedSpans;
};

struct DataFileChoice {
  std::string useStored;   // "S", "N" or empty
  std::string readName;    // at most 33 characters, without ".cad"
  std::string record;      // "S", "N" or empty
  std::string recordName;  // at most 33 characters, without ".cad"
};

// Which file test is under way (FileStage).
namespace fileStage {
inline constexpr float none = 0;
inline constexpr float readData = 1;
inline constexpr float recordData = 2;
inline constexpr float drawing = 3;
}  // namespace fileStage

struct ScreenFlags {
  float showOpening = 1;
  float showCounts = 1;
  float showLengths = 1;
  float showLoads = 1;
  float showOptions = 1;
  float loadsFromFirst = 1;
};

// The key that ended the last field edit of the counts, lengths, loads and
// options screens: (0, 81) is PgDn.
struct LastKey {
  float keyCode = 0;
  float scanCode = 0;
};

struct RunState {
  float foreground = 15;
  float background = 1;  // 0 on a monochrome display
  float openingShown = 0;
  std::string elapsedText;  // hh:mm:ss of the last drawing output
  std::int16_t showElapsed = 0;
  bool drawingInterrupted = false;  // the last drawing output did not complete
};

// All records of the run, owned by the main cycle.
struct Records {
  Beam beam;
  DrawingOptions options;
  DataFileChoice choice;
  float fileStage = fileStage::none;
  ScreenFlags flags;
  LastKey lastKey;
  RunState run;
  SolverInput solver;
};

// The largest typed texts (field widths), used wherever outside input is
// cut to size before a screen writes it into a field. Span lengths and loads
// are widest in the DXB edition.
inline constexpr std::size_t countTextWidth = 2;
inline constexpr std::size_t widestSpanLengthWidth = 7;
inline constexpr std::size_t widestLoadWidth = 8;
inline constexpr std::size_t scaleTextWidth = 5;
inline constexpr std::size_t answerWidth = 1;
inline constexpr std::size_t fileNameWidth = 33;
inline constexpr std::size_t drawingNameWidth = 36;
// A drawing name read from a data file is kept up to this length, beyond
// the field, so that a longer one is seen and refused as such instead of
// being cut to the name of another file.
inline constexpr std::size_t recordedNameWidth = 255;

}  // namespace travex
