/*
 * Turns the spans, loads and end letters of the records into support moments, load arrangements,
 * checks of typed moments, reactions and the list of loaded spans. Whatever needs the equations
 * goes through continuousBeamOf first and goes on only with an empty refusal. The two operations
 * that write to the beam compute and test all conditions in local tables before storing the first,
 * so a refusal half way changes nothing. Spans and conditions count from 1 and supports from 0:
 * the moment at interior support j is both md of span j and ms of span j + 1.
 */
#include "solver/beam_solver.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "model/number_text.h"

namespace travex {
namespace {

// Moments past this are no moments an engineer types (nor a single holds
// whole): refused rather than written.
constexpr double largestMoment = 1e15;
// Well under the largest single (about 3.4e38), so the cast in recordedSingle cannot overflow.
constexpr double largestLoad = 1e30;

// The range is tested before rounding, and the negated comparisons also turn a NaN into 0. With a
// limit of 19, 18.6 gives 19, but 19.4 and 0.6 both give 0, which callers take as no valid count.
int countOf(float count, int limit) {
  if (!(count >= 1) || !(count <= limit)) return 0;
  return static_cast<int>(std::lround(count));
}

std::string conditionLoads(const Beam& beam, int n, int k, SpanLoads& q) {
  for (int i = 1; i <= n; ++i) {
    q[i] = beam.q[i][k];
    if (!std::isfinite(q[i]))
      return "il carico Q della campata " + std::to_string(i) + " nella condizione " + std::to_string(k) +
             " non e' un numero";
  }
  return "";
}

// Every support moment of every condition, checked before any is written.
using ConditionMoments = std::array<SupportTable, maxConditions + 1>;

// Written as "not below" so that a NaN or an infinity is refused too. The message counts supports
// from 1, hence j + 1.
std::string momentsRefusal(int n, int k, const SupportTable& moment) {
  for (int j = 0; j <= n; ++j)
    if (!(std::fabs(moment[j]) < largestMoment))
      return "il momento della condizione " + std::to_string(k) + " all'appoggio " + std::to_string(j + 1) +
             " e' troppo grande";
  return "";
}

// The moments of condition k, rounded as typed, into the beam.
void writeMoments(Beam& beam, int n, int k, const SupportTable& moment) {
  // An interior support is stored twice, an end support once: with three spans, support 1 goes to
  // md[1] and ms[2], support 0 to ms[1] alone and support 3 to md[3] alone. The text is made from
  // the rounded single, not from the double, so value and text agree.
  for (int j = 0; j <= n; ++j) {
    const float rounded = roundedWhole(moment[j]);
    const std::string text = wholeText(rounded);
    if (j > 0) beam.md[j][k] = rounded, beam.mdText[j][k] = text;
    if (j < n) beam.ms[j + 1][k] = rounded, beam.msText[j + 1][k] = text;
  }
}

// The single nearest `exact` that the data file records as itself. Its
// number text keeps seven digits, so where the nearest single needs more
// (1.3 * 1734.615 = 2254.9995) the single those seven digits read back as
// is taken (2255): the beam read back from its file is then the beam whose
// moments were computed.
float recordedSingle(double exact) {
  const float nearest = static_cast<float>(exact);
  const std::string text = dataFileNumberText(nearest);  // a sign or a space, then the digits
  float magnitude = 0;
  // from_chars accepts neither a leading space nor a plus sign, so reading starts after the first
  // character and the sign is put back below.
  const auto read = std::from_chars(text.data() + 1, text.data() + text.size(), magnitude);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return nearest;
  const float back = text[0] == '-' ? -magnitude : magnitude;
  return dataFileNumberText(back) == text ? back : nearest;
}

// Without a precision, to_chars writes the fewest digits that read back as the same single, and
// the fixed format keeps exponents out: 4300.75 stays "4300.75". A load under largestLoad has some
// thirty digits before the point, so the buffer is long enough.
std::string shortestText(float value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

}  // namespace

ContinuousBeam continuousBeamOf(const Beam& beam, const SolverInput& input, std::string& refusal) {
  ContinuousBeam solved;
  // A count out of range becomes 0: the loop below then copies nothing, and unsolvableReason gives
  // the message.
  solved.spanCount = countOf(beam.spanCount, maxSpans);
  refusal.clear();
  const auto left = endKindOf(input.leftEnd), right = endKindOf(input.rightEnd);
  if (!left || !right) {
    refusal = "gli estremi della trave sono A (appoggio), I (incastro) o S (sbalzo)";
    return solved;
  }
  solved.left = *left, solved.right = *right;
  for (int i = 1; i <= solved.spanCount; ++i) {
    solved.length[i] = beam.spanLength[i];
    solved.stiffness[i] = input.stiffness[i];
  }
  refusal = unsolvableReason(solved);
  return solved;
}

std::string computeMoments(Beam& beam, SolverInput& input) {
  std::string refusal;
  const ContinuousBeam solved = continuousBeamOf(beam, input, refusal);
  if (!refusal.empty()) return refusal;
  const int n = solved.spanCount, m = countOf(beam.conditionCount, maxConditions);
  if (m == 0) return "il numero delle condizioni di carico deve essere da 1 a 57";
  ConditionMoments moments;
  for (int k = 1; k <= m; ++k) {
    SpanLoads q{};
    if (refusal = conditionLoads(beam, n, k, q); !refusal.empty()) return refusal;
    moments[k] = supportMoments(solved, q);
    if (refusal = momentsRefusal(n, k, moments[k]); !refusal.empty()) return refusal;
  }
  // Nothing can refuse from here on, so the beam gets all its conditions or none.
  for (int k = 1; k <= m; ++k) writeMoments(beam, n, k, moments[k]);
  return "";
}

std::string arrangeConditions(Beam& beam, SolverInput& input) {
  std::string refusal;
  const ContinuousBeam solved = continuousBeamOf(beam, input, refusal);
  if (!refusal.empty()) return refusal;
  const int n = solved.spanCount;
  ArrangementLoads loads;
  loads.permanentFactor = input.permanentFactor;
  loads.variableFactor = input.variableFactor;
  // The negated comparisons refuse a NaN, the finite tests an infinity.
  if (!(loads.permanentFactor >= 0) || !std::isfinite(loads.permanentFactor) || !(loads.variableFactor >= 0) ||
      !std::isfinite(loads.variableFactor))
    return "i coefficienti parziali devono essere numeri non negativi";
  for (int i = 1; i <= n; ++i) {
    loads.permanent[i] = input.permanent[i], loads.variable[i] = input.variable[i];
    if (!std::isfinite(loads.permanent[i]) || !std::isfinite(loads.variable[i]))
      return "i carichi G e P della campata " + std::to_string(i) + " devono essere numeri";
  }
  const std::vector<LoadArrangement> arrangements = worstArrangements(solved, loads);
  const int m = static_cast<int>(arrangements.size());
  LoadTable<float> arrangedQ{};
  ConditionMoments moments;
  for (int k = 1; k <= m; ++k) {
    SpanLoads q{};
    for (int i = 1; i <= n; ++i) {
      // Arrangements count from 0, conditions from 1. With factors 1.3 and 1.5, G = 1000 and P =
      // 2000.5 give 4300.75 on a loaded span and 1300 on an unloaded one.
      const double exact = arrangements[k - 1].q[i];
      if (!(std::fabs(exact) < largestLoad)) return "il carico della campata " + std::to_string(i) + " e' troppo grande";
      arrangedQ[i][k] = recordedSingle(exact);
      q[i] = arrangedQ[i][k];  // the moments of the loads as recorded
    }
    moments[k] = supportMoments(solved, q);
    if (refusal = momentsRefusal(n, k, moments[k]); !refusal.empty()) return refusal;
  }
  // All checks are passed: the beam and the input change together from here, since loadedSpansText
  // later compares one with the other.
  beam.conditionCount = static_cast<float>(m);
  beam.conditionCountText = std::to_string(m);
  input.arrangedConditions = m;
  // Clears the flags of an earlier arrangement, which may have had more conditions than this one.
  input.loadedSpans = {};
  input.arrangedQ = arrangedQ;
  for (int k = 1; k <= m; ++k) {
    for (int i = 1; i <= n; ++i) {
      beam.q[i][k] = arrangedQ[i][k];
      beam.qText[i][k] = shortestText(arrangedQ[i][k]);
      input.loadedSpans[i][k] = arrangements[k - 1].loaded[i];
    }
    writeMoments(beam, n, k, moments[k]);
  }
  return "";
}

// An empty result has two meanings, so the caller must look at the refusal first: when it is set,
// no check was made.
std::vector<MomentFinding> checkCondition(const Beam& beam, const SolverInput& input, int condition,
                                          std::string& refusal) {
  const ContinuousBeam solved = continuousBeamOf(beam, input, refusal);
  if (!refusal.empty()) return {};
  const int n = solved.spanCount;
  SpanLoads q{};
  SpanTable<double> ms{}, md{};
  if (refusal = conditionLoads(beam, n, condition, q); !refusal.empty()) return {};
  for (int i = 1; i <= n; ++i) {
    ms[i] = beam.ms[i][condition], md[i] = beam.md[i][condition];
    if (!std::isfinite(ms[i]) || !std::isfinite(md[i])) {
      refusal = "i momenti della campata " + std::to_string(i) + " nella condizione " + std::to_string(condition) +
                " non sono numeri";
      return {};
    }
  }
  return checkMoments(solved, condition, q, ms, md);
}

// Needs neither end kinds nor stiffnesses, because the end moments already fix the shears. A span
// count out of range gives n = 0 and a table of zeros.
SupportTable conditionReactions(const Beam& beam, int condition) {
  const int n = countOf(beam.spanCount, maxSpans);
  SpanTable<double> length{}, q{}, ms{}, md{};
  for (int i = 1; i <= n; ++i) {
    length[i] = beam.spanLength[i];
    q[i] = beam.q[i][condition], ms[i] = beam.ms[i][condition], md[i] = beam.md[i][condition];
  }
  return supportReactions(n, length, q, ms, md);
}

std::string loadedSpansText(const Beam& beam, const SolverInput& input, int condition) {
  const int n = countOf(beam.spanCount, maxSpans);
  if (condition < 1 || condition > input.arrangedConditions ||
      countOf(beam.conditionCount, maxConditions) != input.arrangedConditions)
    return "";
  std::string text;
  for (int i = 1; i <= n; ++i) {
    // Exact equality is meant: arrangeConditions stored the same single on both sides, so a
    // difference shows that the load was changed afterwards. It blanks this condition alone, while
    // a changed count blanks them all.
    if (beam.q[i][condition] != input.arrangedQ[i][condition]) return "";
    if (!input.loadedSpans[i][condition]) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(i);
  }
  // "nessuna" is for an arranged condition that loads no span; the empty text is kept for one that
  // is not arranged.
  return text.empty() ? "nessuna" : text;
}

std::vector<std::string> loadedSpansTexts(const Beam& beam, const SolverInput& input) {
  std::vector<std::string> texts;
  const int m = countOf(beam.conditionCount, maxConditions);
  bool any = false;
  texts.reserve(static_cast<std::size_t>(m) + 1);
  // Fills the unused element 0, so that condition k stands at index k.
  texts.emplace_back();
  for (int k = 1; k <= m; ++k) {
    texts.push_back(loadedSpansText(beam, input, k));
    any = any || !texts.back().empty();
  }
  if (!any) texts.clear();
  return texts;
}

}  // namespace travex
