// A continuous beam on rigid supports in double precision: its support
// moments from the three-moment equations, the influence of each span's load
// on them, the statics of a span between its end moments and the support
// reactions. Supports are numbered 0..n from the left: support j stands at
// the right end of span j, support 0 at the left end of the beam. Moments
// are kgm, positive when the lower fibres are in tension; loads kg/m,
// positive downwards; lengths in metres.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

namespace travex {

enum class EndKind { pinned, fixed, free };

struct ContinuousBeam {
  int spanCount = 0;
  SpanTable<double> length{};
  SpanTable<double> stiffness{};  // EJ of the span over EJ of the first
  EndKind left = EndKind::pinned;
  EndKind right = EndKind::pinned;
};

// One value per support, 0..n.
using SupportTable = std::array<double, maxSpans + 1>;
// One load per span, 1..n (element 0 unused).
using SpanLoads = SpanTable<double>;
// influence[s][j]: the moment at support j under a unit load on span s.
using InfluenceTable = std::array<SupportTable, maxSpans + 1>;

// "A", "I" or "S" in either case; nothing for any other text.
std::optional<EndKind> endKindOf(std::string_view typed);

// Why the beam cannot be computed, as an Italian message: a count outside
// 1..19, a span not longer than zero, a stiffness not above zero, or ends
// that leave it a mechanism. "" when it can.
std::string unsolvableReason(const ContinuousBeam& beam);

// Span i is a cantilever: the first with a free left end, or the last with
// a free right end.
bool isCantilever(const ContinuousBeam& beam, int span);

// Support j carries a moment: an interior support, or a fixed end.
bool carriesMoment(const ContinuousBeam& beam, int support);

// The support moments under the span loads q. The beam must be solvable.
SupportTable supportMoments(const ContinuousBeam& beam, const SpanLoads& q);

// The support moments under a unit load on each span in turn.
InfluenceTable momentInfluence(const ContinuousBeam& beam);

// A span of length L under load q between its end moments ms and md.
struct SpanStatics {
  double leftShear = 0;   // V0 = (md - ms) / L + q L / 2
  double rightShear = 0;  // VL = V0 - q L
  double largestMoment = 0;  // the largest moment over the span, ends included
  double largestAt = 0;      // where it stands, metres from the left end
};
SpanStatics spanStatics(double length, double q, double ms, double md);

// The reaction of every support 0..n (kg, positive upwards) from the two end
// shears meeting there: R_j = V0 of span j+1 - VL of span j.
SupportTable supportReactions(int spanCount, const SpanTable<double>& length, const SpanLoads& q,
                              const SpanTable<double>& ms, const SpanTable<double>& md);

// A moment or a reaction as an engineer types it: whole units, halves away
// from zero, held as a single (an infinity past the largest single); its
// text the digits of that single ("-0" never).
float roundedWhole(double value);
std::string wholeText(float rounded);

}  // namespace travex
