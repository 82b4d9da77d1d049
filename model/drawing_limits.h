// What a drawing can hold: the largest coordinate its writers write exactly,
// and the first part of the drawing of a beam whose coordinates would pass
// it. The screens refuse such a drawing on PgDn of the drawing options,
// batch drawing refuses it naming the part, and the drawing plan judges
// every part by the same rules, so that no part of a drawing is ever left
// out of it unsaid.
#pragma once

#include <cmath>
#include <limits>

#include "model/records.h"

namespace travex::drawingLimits {

// The largest coordinate, in drawing units, that both writers write
// exactly: the DXF number text forms v x 1000 + 0.5 as a single, which must
// stay finite (the DXB records hold any single). Every drawing from values
// of the usual sizes lies far inside.
inline constexpr double largestCoordinate = 1e35;
// Its text, as a message gives it.
inline constexpr const char* largestCoordinateText = "1E+35";

// A value of the records or of the computation (a length, a load, a moment,
// a scale's reciprocal) a single holds: not past the largest single, not
// NaN.
inline bool singleHolds(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }
// A coordinate the writers write exactly (not NaN).
inline bool coordinateWritable(double v) { return std::fabs(v) <= largestCoordinate; }

// A count of the records as a loop bound from 0 to `most`: rounded to the
// nearest whole number, 0 below one half or for no number.
int wholeCount(float v, int most);

// The sampling step along a span, by the length scale.
float samplingStep(float lengthScale);

// The abscissa where the span after one starting at `start`, of `length`,
// starts at length factor kL (1 / length scale): formed in double, stored as
// a single.
inline float nextSpanStart(float start, float length, float kL) {
  return static_cast<float>(static_cast<double>(length) * kL * 100 + start);
}

// Bounds of |M(x)| and |V(x)| over a span, x up to L + the coarsest step.
double momentBound(double length, double q, double ms, double md);
double shearBound(double length, double q, double ms, double md);

// A span of `length` starting at `start` can be drawn: a finite, non-zero
// length and every abscissa up to its end and a step past it writable.
bool spanWritable(double length, float kL, float step, float start);
// The moment diagram of a span under q, with end moments ms and md, at
// moment factor kM (1 / moment scale): finite singles, and every
// coordinate it can reach writable.
bool momentWritable(double length, double q, double ms, double md, float kM);
// The same for the shear diagram about the shear axis at ordinate yV, at
// shear factor kV (1 / shear scale).
bool shearWritable(double length, double q, double ms, double md, float kV, float yV);

// The first part of a drawing, in the order it is drawn, that could not be
// written whole.
struct UnwritablePart {
  enum class Kind {
    none,
    span,       // span `span`'s abscissae (its length at the length scale)
    shearAxis,  // the shear axis (the distance between the axes)
    moment,     // the moment diagram of span `span` in condition `condition`
    shear,      // its shear diagram
  };
  Kind kind = Kind::none;
  int span = 0;
  int condition = 0;
};
UnwritablePart firstUnwritablePart(const Beam& beam, const DrawingOptions& options);

}  // namespace travex::drawingLimits
