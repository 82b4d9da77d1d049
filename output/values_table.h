// The table of values beside the drawing (--tabella): NAME-valori.csv, for
// the calculation report, in the sheet's dialect (";", decimal comma, CRLF,
// UTF-8 with a byte-order mark). The numbers are those --valori writes on
// the drawing, taken from the same computation (beam_values.h) and rounded
// alike: moments in whole kgm, shears and reactions in whole kg, abscissae
// in metres to the centimetre. Four tables one under the other, each under
// a title row and a header row with the units:
//   per condition and span: MS, MD, the largest moment and its abscissa,
//     the end shears;
//   per support and condition: the reaction;
//   the envelope per span: the largest sagging moment with its condition
//     and abscissa, the end shears of largest magnitude;
//   the envelope per support: the most negative moment on either side and
//     the largest and smallest reaction, each with its condition;
//   the zero points of the upper and lower envelope of the moments.
#pragma once

#include <string>

#include "output/drawing_plan.h"
#include "output/drawing_writer.h"

namespace travex {

// "PONTE1" -> "PONTE1-valori.csv".
inline constexpr const char* valuesTableEnding = "-valori.csv";

// The table's bytes.
std::string valuesTableText(const DrawingPlan& plan);

// Writes drawingName + "-valori.csv" in the place of any old one in one
// step; false (after reporting the error) when it was not written whole.
bool writeValuesTable(const DrawingPlan& plan, DrawingOutput& out);

}  // namespace travex
