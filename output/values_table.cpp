/*
 * Builds the CSV text section by section in one buffer, then hands the finished text to the sheet
 * writer. The order of the sections matters: the reactions section leaves the smallest reaction of
 * each support and the span envelope leaves the computed span values, and the support envelope
 * reads both; the zero points read the span values too. Spans, supports and conditions count from
 * 1, so the loops pass over element 0 of the arrays. A plan without drawn axes counts as zero
 * spans, which keeps the titles and headers but gives no span rows.
 */
#include "output/values_table.h"

#include <string>
#include <vector>

#include "output/beam_values.h"
#include "output/italian_number.h"
#include "platform/cp437.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/sheet_file.h"

namespace travex {

namespace {

using Row = std::vector<std::string>;

std::string whole(float v) { return italianNumber(v, 0); }
std::string metres(float v) { return italianNumber(v, 2); }
std::string number(int n) { return std::to_string(n); }

// A value and its condition, two cells; two empty ones when absent.
void append(Row& row, const ConditionValue& v) {
  row.push_back(v.present() ? whole(v.value) : "");
  row.push_back(v.present() ? number(v.condition) : "");
}

class Table {
 public:
  // Keeps a reference to the plan, which must outlive the table.
  explicit Table(const DrawingPlan& plan)
      : plan_(plan), spans_(plan.axesDrawn ? plan.working.spans : 0), conditions_(plan.working.conditions) {}

  std::string text() {
    out_ = spreadsheet::utf8Bom;
    row({"Valori della trave", platform::cp437ToUtf8(plan_.options.drawingName)});
    // Taken from the plan and not from spans_, so the count is given even when no axes are drawn.
    row({"Campate", number(plan_.working.spans)});
    row({"Condizioni di carico", number(conditions_)});
    perCondition();
    reactions();
    spanEnvelope();
    supportEnvelope();
    zeros();
    // A member is not moved on return by itself: the explicit move saves a copy, and out_ is set
    // afresh at the next call.
    return std::move(out_);
  }

 private:
  bool spanShown(int i) const { return plan_.spanDrawnAsComputed[i]; }
  bool shown(int i, int j) const { return spanShown(i) && plan_.momentDrawn[i][j]; }

  // Drops empty cells at the end only. One that stands before a filled cell stays, so that a span
  // without M max still shows its shears under their own headers.
  void row(Row cells) {
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    spreadsheet::appendCsvRow(out_, cells);
  }
  void title(const char* text, Row header) {
    row({});
    row({text});
    row(std::move(header));
  }

  void perCondition() {
    title("Valori per condizione di carico e campata",
          {"Condizione", "Campata", "MS (kgm)", "MD (kgm)", "M max (kgm)", "x di M max (m)", "V sinistra (kg)",
           "V destra (kg)"});
    const Beam& beam = plan_.beam;
    for (int j = 1; j <= conditions_; ++j) {
      for (int i = 1; i <= spans_; ++i) {
        if (!shown(i, j)) continue;
        const ConditionSpanValues c = conditionSpanValues(plan_, i, j);
        // Without a positive moment, M max and its abscissa stay blank: an unloaded span going
        // from -2250 to 0 kgm gives -2250, 0, two blanks, then the shears.
        const bool sags = c.largest > 0;
        row({number(j), number(i), whole(beam.ms[i][j]), whole(beam.md[i][j]), sags ? whole(c.largest) : "",
             sags ? metres(c.largestAt) : "", whole(c.shearLeft), whole(c.shearRight)});
      }
    }
  }

  // The supports whose reaction is drawn: every one but a free end.
  std::vector<bool> supportsShown() {
    // Computed at the first call, from reactions(), and kept for supportEnvelope().
    if (reactions_.empty()) reactions_ = reactionValues(plan_);
    std::vector<bool> shownSupports(reactions_.size(), false);
    for (int s = 1; s <= spans_ + 1; ++s) {
      const SupportReaction& r = reactions_[static_cast<std::size_t>(s)];
      shownSupports[static_cast<std::size_t>(s)] = r.largest.present() || r.smallest.present();
    }
    return shownSupports;
  }

  void reactions() {
    title("Reazioni per appoggio e condizione di carico", {"Appoggio", "Condizione", "R (kg)"});
    const std::vector<bool> supports = supportsShown();
    std::vector<std::vector<float>> values(static_cast<std::size_t>(conditions_) + 1);
    std::vector<std::vector<bool>> drawn(values.size());
    for (int j = 1; j <= conditions_ && spans_ > 0; ++j) {
      values[static_cast<std::size_t>(j)] = conditionReactionValues(plan_, j, drawn[static_cast<std::size_t>(j)]);
    }
    smallest_.assign(static_cast<std::size_t>(spans_) + 2, ConditionValue{});
    for (int s = 1; s <= spans_ + 1; ++s) {
      if (!supports[static_cast<std::size_t>(s)]) continue;
      for (int j = 1; j <= conditions_; ++j) {
        if (!drawn[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)]) continue;
        const float r = values[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)];
        row({number(s), number(j), whole(r)});
        ConditionValue& least = smallest_[static_cast<std::size_t>(s)];
        // The comparison is signed, so uplift counts as smallest: 2250 in condition 1, then -375
        // in condition 2, leaves -375 with condition 2. On a tie the earlier condition stays.
        if (!least.present() || r < least.value) least = {r, j};
      }
    }
  }

  void spanEnvelope() {
    title("Inviluppo per campata",
          {"Campata", "M max (kgm)", "Condizione", "x di M max (m)", "V sinistra max (kg)", "Condizione",
           "V destra max (kg)", "Condizione"});
    if (spans_ > 0) values_ = beamValues(plan_);
    for (int i = 1; i <= spans_; ++i) {
      if (!spanShown(i)) continue;
      const SpanValues& s = values_[static_cast<std::size_t>(i)];
      Row cells{number(i)};
      append(cells, s.sag);
      cells.push_back(s.sag.present() ? metres(s.sagAt) : "");
      append(cells, s.shearLeft);
      append(cells, s.shearRight);
      row(std::move(cells));
    }
  }

  void supportEnvelope() {
    title("Inviluppo per appoggio",
          {"Appoggio", "M min a sinistra (kgm)", "Condizione", "M min a destra (kgm)", "Condizione", "R max (kg)",
           "Condizione", "R min (kg)", "Condizione"});
    const std::vector<bool> supports = supportsShown();
    for (int s = 1; s <= spans_ + 1; ++s) {
      // Support s stands between spans s - 1 and s, so its left moment is the one at the right end
      // of span s - 1. With two spans, support 1 has no left side and support 3 no right side.
      const ConditionValue left = s > 1 ? values_[static_cast<std::size_t>(s - 1)].hogRight : ConditionValue{};
      const ConditionValue right = s <= spans_ ? values_[static_cast<std::size_t>(s)].hogLeft : ConditionValue{};
      const bool carries = supports[static_cast<std::size_t>(s)];
      if (!left.present() && !right.present() && !carries) continue;
      Row cells{number(s)};
      append(cells, left);
      append(cells, right);
      append(cells, carries ? reactions_[static_cast<std::size_t>(s)].largest : ConditionValue{});
      append(cells, carries ? smallest_[static_cast<std::size_t>(s)] : ConditionValue{});
      row(std::move(cells));
    }
  }

  void zeros() {
    title("Punti di momento nullo degli inviluppi", {"Campata", "Inviluppo", "x (m)"});
    for (int i = 1; i <= spans_; ++i) {
      if (!spanShown(i)) continue;
      const SpanValues& s = values_[static_cast<std::size_t>(i)];
      // An envelope without a zero point in the span gives no row.
      for (float x : s.upperZeros) row({number(i), "superiore", metres(x)});
      for (float x : s.lowerZeros) row({number(i), "inferiore", metres(x)});
    }
  }

  const DrawingPlan& plan_;
  int spans_, conditions_;
  std::string out_;
  std::vector<SpanValues> values_;
  std::vector<SupportReaction> reactions_;
  std::vector<ConditionValue> smallest_;  // per support, the smallest reaction of all conditions
};

}  // namespace

std::string valuesTableText(const DrawingPlan& plan) { return Table(plan).text(); }

bool writeValuesTable(const DrawingPlan& plan, DrawingOutput& out) {
  const platform::RuntimeError failed =
      spreadsheet::writeSheetFile(platform::hostPath(plan.options.drawingName + valuesTableEnding),
                                  valuesTableText(plan), out.files, platform::Durability::none);
  // The reporter may be unset; the returned value still tells the caller of the failure.
  if (failed != platform::RuntimeError::none && out.reportError) out.reportError(failed);
  return failed == platform::RuntimeError::none;
}

}  // namespace travex
