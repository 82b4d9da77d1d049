// The values an engineer reads off the diagrams: per span the largest
// sagging moment, at each end the most negative moment and the end shear of
// largest magnitude, and the zero-moment points of the two envelopes. All
// from the working values the curves are drawn with (single precision, the
// same formulas); ties go to the lowest load condition.
#pragma once

#include <vector>

#include "model/records.h"
#include "output/drawing_plan.h"

namespace travex {

// A value of one load condition; condition 0 when there is none.
struct ConditionValue {
  float value = 0;
  int condition = 0;
  bool present() const { return condition != 0; }
};

struct SpanValues {
  // The largest positive moment within the span over all conditions, at x
  // metres from the left support; absent where no condition sags.
  ConditionValue sag;
  float sagAt = 0;
  // The most negative end moments over all conditions (MS at the left end,
  // MD at the right end); absent where no condition hogs there.
  ConditionValue hogLeft, hogRight;
  // The end shears of largest magnitude, with their sign.
  ConditionValue shearLeft, shearRight;
  // Where the upper (largest) and the lower (smallest) moment of all
  // conditions is zero inside the span, metres from the left support, in
  // increasing order.
  std::vector<float> upperZeros, lowerZeros;
  // Where the lower envelope stays below zero over the whole span (ends
  // included): its highest value, the least hogging moment the span's top
  // steel must carry everywhere, at leastHogAt metres from the left
  // support, with the condition that gives it there.
  ConditionValue leastHog;
  float leastHogAt = 0;
  // The most negative moment strictly inside the span of a condition whose
  // load lifts it (a minimum of its parabola below zero and below both of
  // its end moments), at upliftAt metres from the left support.
  ConditionValue uplift;
  float upliftAt = 0;
  // The largest positive end moments (a support whose lower fibres are in
  // tension); absent where no condition has one.
  ConditionValue sagLeft, sagRight;
  // The end is free (a cantilever's): moment and shear zero there in every
  // condition drawn.
  bool freeLeft = false, freeRight = false;
};

// The values of one load condition in one span, from which the extremes
// over all conditions are taken: the largest moment within the span (at
// the parabola's vertex when it falls inside the span and opens downwards,
// else at an end) with its abscissa in metres, and the end shears.
struct ConditionSpanValues {
  float largest = 0, largestAt = 0;
  float shearLeft = 0, shearRight = 0;
};

// Span i in condition j, both drawn (plan.momentDrawn[i][j]).
ConditionSpanValues conditionSpanValues(const DrawingPlan& plan, int i, int j);

// Element i for span i, 1..n (element 0 unused). A span or condition the
// plan leaves out of the drawing is left out here too.
std::vector<SpanValues> beamValues(const DrawingPlan& plan);

// The reaction at a support over all conditions, from the end shears that
// meet there (kg, positive upwards): the largest, and the smallest where it
// is negative (uplift). An end whose reaction is under half a kg in every
// condition (a cantilever's free end) gets neither.
struct SupportReaction {
  ConditionValue largest;
  ConditionValue smallest;  // present only when negative
};

// Element s for support s, 1..n+1 from the left (element 0 unused).
std::vector<SupportReaction> reactionValues(const DrawingPlan& plan);

// The reactions of condition j at supports 1..n+1 (element 0 unused), kg,
// positive upwards; whether each is drawn (a number a single holds) in
// `drawn`.
std::vector<float> conditionReactionValues(const DrawingPlan& plan, int j, std::vector<bool>& drawn);

// The vertex of the moment parabola of span i in condition j, metres from
// the left support, when it lies strictly inside the span; otherwise -1.
float momentVertex(const Beam& beam, int i, int j);

}  // namespace travex
