/*
 * Pins the acceptance rules at their edges by calling them directly with fixed values. The counts
 * run as a table whose rows state the answers expected from the screen rule and from the recorded
 * rule, so that a row can make the two differ. The other tests are plain and share no state, so
 * they can run in any order.
 */
#include "model/acceptance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace travex {
namespace {

struct CountCase {
  const char* name;
  float count;
  const char* text;
  bool screen;    // the counts screen lets it through
  bool recorded;  // batch drawing draws it
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, AcceptedOnlyWholeFromOneToTheLimit) {
  const CountCase& c = GetParam();
  EXPECT_EQ(countAccepted(c.count, maxSpans), c.screen);
  EXPECT_EQ(recordedCountAccepted(c.count, c.text, maxSpans), c.recorded);
}

// The last argument turns each row's name into part of a test name, so names must be unique and
// hold just letters, digits and underscores. Text "x" yields no number and cannot contradict the
// 3, while "25" reads as 25 against 19 and does.
INSTANTIATE_TEST_SUITE_P(
    Spans, Counts,
    ::testing::Values(CountCase{"one", 1, "1", true, true}, CountCase{"the_limit", 19, "19", true, true},
                      CountCase{"past_the_limit", 20, "20", false, false}, CountCase{"zero", 0, "", false, false},
                      CountCase{"fraction", 2.5f, "2.5", false, false},
                      CountCase{"not_a_number", std::nanf(""), "", false, false},
                      // the reader fitted 25 to 19: the text still tells 25
                      CountCase{"fitted_but_recorded_larger", 19, "25", true, false},
                      CountCase{"text_no_number", 3, "x", true, true}, CountCase{"no_text", 3, "", true, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Counts, RefusedLikeZeroBelowOneOrNotWhole) {
  EXPECT_TRUE(countRefusedLikeZero(0));
  EXPECT_TRUE(countRefusedLikeZero(2.5f));
  // NaN compares false with 1, and the rule's negated comparison turns that into a refusal.
  EXPECT_TRUE(countRefusedLikeZero(std::nanf("")));
  EXPECT_FALSE(countRefusedLikeZero(1));
  EXPECT_FALSE(countRefusedLikeZero(99));  // too large, but refused otherwise
}

TEST(Values, ZeroScalesAndLengthsAreRefusedAndTheShearScaleOnlyWithTheShear) {
  EXPECT_FALSE(spanLengthAccepted(0));
  EXPECT_FALSE(spanLengthAccepted(-4));
  EXPECT_FALSE(spanLengthAccepted(-0.01f));
  EXPECT_TRUE(spanLengthAccepted(0.01f));
  EXPECT_FALSE(spanLengthAccepted(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(spanLengthAccepted(std::numeric_limits<float>::quiet_NaN()));
  // NaN != 0 holds, so it is the finiteness check that refuses this one.
  EXPECT_FALSE(scaleAccepted(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(scaleAccepted(-50));
  EXPECT_FALSE(scaleAccepted(0));
  EXPECT_TRUE(scaleAccepted(0.5f));
  EXPECT_FALSE(shearScaleAccepted(0, "S"));
  EXPECT_TRUE(shearScaleAccepted(0, "N"));
  EXPECT_TRUE(shearScaleAccepted(10, "S"));
  EXPECT_FALSE(recordedNumberAccepted(std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(recordedNumberAccepted(std::numeric_limits<float>::max()));
}

TEST(Answers, CapitalsAreTakenAndOnlySOrNAccepted) {
  std::string answer = "s";
  toCapitals(answer);
  EXPECT_EQ(answer, "S");
  EXPECT_TRUE(isYesOrNo(answer));
  for (const char* refused : {"", "Y", "SN", "s", " "}) EXPECT_FALSE(isYesOrNo(refused)) << refused;
  // The escape ends at z, which is no hexadecimal digit; an a or a 1 there would be read into it.
  std::string mixed = "ponte \x85z:1";  // a code page 437 letter stays as it is
  toCapitals(mixed);
  EXPECT_EQ(mixed, "PONTE \x85Z:1");
}

TEST(DrawingName, NameCharactersAndTheWidestField) {
  for (char c : std::string("AZaz09:\\/")) EXPECT_TRUE(isNameCharacter(c)) << c;
  for (char c : std::string(" .-_*?\x85")) EXPECT_FALSE(isNameCharacter(c)) << c;
  EXPECT_FALSE(drawingNameGiven(""));
  EXPECT_TRUE(drawingNameGiven("A.B"));  // the screen asks only for a name
  EXPECT_FALSE(drawingNameAccepted("A.B"));
  EXPECT_TRUE(drawingNameAccepted("C:\\DISEGNI\\PONTE1"));
  EXPECT_TRUE(drawingNameAccepted("DATI/P1"));  // "/" separates folders as "\" does
  // 36 and 37 straddle drawingNameWidth, so a change of that width either way fails here.
  EXPECT_TRUE(drawingNameAccepted(std::string(36, 'A')));
  EXPECT_FALSE(drawingNameAccepted(std::string(37, 'A')));
}

}  // namespace
}  // namespace travex
