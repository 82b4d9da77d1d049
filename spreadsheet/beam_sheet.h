// A beam as a sheet (NAME.csv): a header block of key-value rows (the
// drawing's name and scales, the shear diagram, the hatching, and for the
// solver the two ends and the factors), then one table: the load conditions
// (one row per condition and span: Condizione; Campata; L; Q; MS; MD) or the
// spans whose loads are to be arranged (one row per span: Campata; L; G; P;
// EJ). Keys and column names are matched without regard to case, spaces,
// punctuation, accents or a unit in brackets, columns in any order.
//
// Every number is held as its text, as typed on the screens (a decimal
// point), and as the nearest single: "1,5" in a sheet is the text "1.5". An
// empty cell is the number 0 with an empty text, as a field never typed.
#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

namespace travex::spreadsheet {

enum class SheetTable { conditions, spans };

// What reading a sheet tells besides the records.
struct SheetReading {
  std::string refusal;  // Italian, naming the row and the column; "" when read
  SheetTable table = SheetTable::conditions;
  // Where the drawing's name stands ("riga 1, colonna B"), for a refusal of
  // the name found later; "" when the sheet gives none.
  std::string nameCell;
  bool hatchingGiven = false;  // a Tratteggio row: it decides the hatching
  // What the sheet gave the solver: the ends and factors of its header, the
  // G, P and EJ of a spans table.
  struct {
    bool leftEnd = false, rightEnd = false, permanentFactor = false, variableFactor = false;
    bool stiffness = false, permanent = false, variable = false;
  } given;
};

// Reads a sheet into the records; on a refusal the records are left as
// they were. The counts come from the table; the texts of the drawing's
// name and the answers are code page 437 (a character it lacks is refused).
// A spans table sets the beam's spans and the solver's G, P and EJ (its
// conditions are left to the arrangement, conditionCount untouched); a
// conditions table the whole beam. The ends and factors of the header go to
// `solver` either way.
SheetReading readBeamSheet(std::string_view bytes, Beam& beam, DrawingOptions& options, SolverInput& solver);

// The sheet of a beam with its conditions table, as bytes (UTF-8 with a
// byte-order mark, ";", decimal comma, CRLF). Every value is written as its
// text; a value whose text does not say it (an empty or hand-made text) is
// written as the shortest decimal that does, so that the sheet read back
// gives every value, and wherever the text says it the text, as recorded.
std::string beamSheetBytes(const Beam& beam, const DrawingOptions& options);

// The name of the sheet beside a beam data file: PONTE.cad -> PONTE.csv,
// PONTE -> PONTE.csv.
std::string sheetNameOf(const std::string& dataFile);

// Whether a name given to batch drawing is a sheet: it ends in ".csv", in
// any case.
bool isSheetName(std::string_view name);

}  // namespace travex::spreadsheet
