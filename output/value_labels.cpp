#include "output/value_labels.h"

#include <algorithm>
#include <cmath>

#include "output/beam_values.h"
#include "output/diagram_tracer.h"
#include "output/italian_number.h"
#include "solver/continuous_beam.h"

namespace travex {

namespace {

using diagram::single;

constexpr float tickHalf = 0.2f;       // the tick of a zero-moment point, each side of the axis
constexpr float besideSupport = 0.1f;  // a text beside a support, off its line
constexpr float lineSpacing = 0.6f;    // between the lines of the title block

std::string conditionText(int condition) { return " (cc " + std::to_string(condition) + ")"; }

std::string momentText(const ConditionValue& v) {
  return italianNumber(v.value, 0) + " Kgm" + conditionText(v.condition);
}

std::string reactionText(const SupportReaction& r) {
  std::string text = "R = " + italianNumber(r.largest.value, 0) + " Kg" + conditionText(r.largest.condition);
  if (r.smallest.present()) {
    text += ", min " + italianNumber(r.smallest.value, 0) + " Kg" + conditionText(r.smallest.condition);
  }
  return text;
}

std::string shearText(const ConditionValue& v) {
  std::string number = italianNumber(v.value, 0);
  if (number != "0" && number[0] != '-') number = "+" + number;
  return number + " Kg" + conditionText(v.condition);
}

// The drawing's name without the folders it is written in.
std::string nameOnly(const std::string& name) {
  const auto cut = name.find_last_of("\\/");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::string asciiOnly(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7e) c = '?';
  }
  return out;
}

class Placer {
 public:
  explicit Placer(const DrawingPlan& plan)
      : plan_(plan), beam_(plan.beam), options_(plan.options), w_(plan.working), yV_(plan.shearAxis) {}

  PlacedValues place() {
    if (!plan_.axesDrawn) return std::move(out_);
    const std::vector<SpanValues> spans = beamValues(plan_);
    for (int i = 1; i <= w_.spans; ++i) {
      if (!plan_.spanDrawn[i]) continue;
      const SpanValues& s = spans[static_cast<std::size_t>(i)];
      sagOf(i, s);
      zerosOf(i, s.upperZeros, true);
      zerosOf(i, s.lowerZeros, false);
      if (plan_.shearDiagramDrawn) shearsOf(i, s);
    }
    for (int support = 1; support <= w_.spans + 1; ++support) {
      const SpanValues* left = support > 1 ? &spans[static_cast<std::size_t>(support - 1)] : nullptr;
      const SpanValues* right = support <= w_.spans ? &spans[static_cast<std::size_t>(support)] : nullptr;
      supportOf(support, left ? left->hogRight : ConditionValue{}, right ? right->hogLeft : ConditionValue{});
    }
    const std::vector<SupportReaction> reactions = reactionValues(plan_);
    const float row = lowestPoint();
    for (int support = 1; support <= w_.spans + 1; ++support)
      reactionOf(support, reactions[static_cast<std::size_t>(support)], row);
    titleBlock();
    return std::move(out_);
  }

 private:
  diagram::SpanAbscissa ax(int i) const { return {w_.kL, plan_.drawnSpanStart[i]}; }
  float spanEnd(int i) const { return ax(i).at(beam_.spanLength[i]); }
  float spanWidth(int i) const { return std::fabs(spanEnd(i) - plan_.drawnSpanStart[i]); }
  float momentY(float m) const { return single(diagram::momentAxis - static_cast<double>(m) * w_.kM); }
  float shearY(float v) const { return single(yV_ + static_cast<double>(v) * w_.kV); }

  void add(float x, float y, float height, float angle, Across across, Upright upright, std::string text) {
    if (!diagram::placeable(x) || !diagram::placeable(y)) return;
    out_.texts.push_back({x, y, height, angle, across, upright, std::move(text)});
  }

  // A value at a point, on the outer side: below the point when `below`.
  // Turned upright when the room across is narrower than the text; then it
  // runs from the gap away from the point.
  void outside(float x, float y, bool below, Across across, float room, std::string text) {
    PlacedText probe{x, y, valueHeight, 0, across, Upright::top, text};
    if (room < textWidth(probe)) {
      // Its centre line beside the point on the side the text would have
      // stood, reading upwards.
      const float x0 = across == Across::left    ? x + valueHeight / 2
                       : across == Across::right ? x - valueHeight / 2
                                                 : x;
      if (below) {
        add(x0, y - valueGap, valueHeight, 90, Across::right, Upright::middle, std::move(text));
      } else {
        add(x0, y + valueGap, valueHeight, 90, Across::left, Upright::middle, std::move(text));
      }
      return;
    }
    add(x, below ? y - valueGap : y + valueGap, valueHeight, 0, across, below ? Upright::top : Upright::bottom,
        std::move(text));
  }

  void sagOf(int i, const SpanValues& s) {
    if (!s.sag.present()) return;
    outside(ax(i).at(s.sagAt), momentY(s.sag.value), true, Across::centre, spanWidth(i), momentText(s.sag));
  }

  void zerosOf(int i, const std::vector<float>& zeros, bool upper) {
    for (std::size_t k = 0; k < zeros.size(); ++k) {
      const float x = ax(i).at(zeros[k]);
      out_.ticks.push_back({x, diagram::momentAxis - tickHalf, x, diagram::momentAxis + tickHalf});
      // Room: the span, and the way to the neighbouring zero points.
      float room = spanWidth(i);
      if (k > 0) room = std::fmin(room, std::fabs(x - ax(i).at(zeros[k - 1])));
      if (k + 1 < zeros.size()) room = std::fmin(room, std::fabs(ax(i).at(zeros[k + 1]) - x));
      outside(x, diagram::momentAxis, upper, Across::centre, room, italianNumber(zeros[k], 2) + " mt");
    }
  }

  void shearsOf(int i, const SpanValues& s) {
    const float half = spanWidth(i) / 2;
    if (s.shearLeft.present()) {
      outside(plan_.drawnSpanStart[i] + besideSupport, shearY(s.shearLeft.value), s.shearLeft.value < 0, Across::left, half,
              shearText(s.shearLeft));
    }
    if (s.shearRight.present()) {
      outside(spanEnd(i) - besideSupport, shearY(s.shearRight.value), s.shearRight.value < 0, Across::right, half,
              shearText(s.shearRight));
    }
  }

  // The most negative moment at a support: one value when both sides agree
  // (or only one side hogs), else each beside the support on its side.
  void supportOf(int support, const ConditionValue& left, const ConditionValue& right) {
    const bool inside = support > 1 && support <= w_.spans;
    const float x = support <= w_.spans ? plan_.drawnSpanStart[support] : spanEnd(w_.spans);
    const float leftRoom = support > 1 ? spanWidth(support - 1) / 2 : 1e9f;
    const float rightRoom = support <= w_.spans ? spanWidth(support) / 2 : 1e9f;
    if (left.present() && right.present() && left.value == right.value) {
      const ConditionValue& v = left.condition <= right.condition ? left : right;
      outside(x, momentY(v.value), false, Across::centre, 2 * std::fmin(leftRoom, rightRoom), momentText(v));
      return;
    }
    if (left.present()) {
      outside(x - besideSupport, momentY(left.value), false, inside || right.present() ? Across::right : Across::centre,
              inside ? leftRoom : 2 * leftRoom, momentText(left));
    }
    if (right.present()) {
      outside(x + besideSupport, momentY(right.value), false, inside || left.present() ? Across::left : Across::centre,
              inside ? rightRoom : 2 * rightRoom, momentText(right));
    }
  }

  // The lowest point of the diagrams and of the values placed so far: the
  // reactions stand in a row below it.
  float lowestPoint() const {
    double lowest = diagram::momentAxis;
    if (plan_.shearDiagramDrawn) lowest = std::min(lowest, static_cast<double>(yV_));
    for (int i = 1; i <= w_.spans; ++i) {
      if (!plan_.spanDrawn[i]) continue;
      const double L = beam_.spanLength[i];
      for (int j = 1; j <= w_.conditions; ++j) {
        const double q = beam_.q[i][j], ms = beam_.ms[i][j], md = beam_.md[i][j];
        if (plan_.momentDrawn[i][j]) {
          // The largest and the smallest moment of the span (the smallest as
          // the largest of the moments turned over).
          const double largest = spanStatics(L, q, ms, md).largestMoment;
          const double smallest = -spanStatics(L, -q, -ms, -md).largestMoment;
          lowest = std::min({lowest, diagram::momentAxis - largest * w_.kM, diagram::momentAxis - smallest * w_.kM});
        }
        if (plan_.shearDiagramDrawn && plan_.shearDrawn[i][j]) {
          const SpanStatics shear = spanStatics(L, q, ms, md);
          lowest = std::min({lowest, yV_ + shear.leftShear * w_.kV, yV_ + shear.rightShear * w_.kV});
        }
      }
    }
    for (const PlacedText& t : out_.texts) {
      double bottom = t.y;
      if (t.angle == 0) {
        if (t.upright == Upright::top) bottom = t.y - t.height;
        if (t.upright == Upright::middle) bottom = t.y - t.height / 2;
      } else if (t.across == Across::right) {
        bottom = t.y - textWidth(t);
      } else if (t.across == Across::centre) {
        bottom = t.y - textWidth(t) / 2;
      }
      lowest = std::min(lowest, bottom);
    }
    return single(lowest);
  }

  // The reaction of a support in the row below everything, under the
  // support (from it inwards at the two ends of the beam), upright where the
  // room across is narrower than it.
  void reactionOf(int support, const SupportReaction& r, float row) {
    if (!r.largest.present() || !diagram::placeable(row)) return;
    const bool first = support == 1, last = support == w_.spans + 1;
    const float x = support <= w_.spans ? plan_.drawnSpanStart[support] : spanEnd(w_.spans);
    // Each reaction may take the half of a span on its side.
    float room = 1e9f;
    if (support > 1) room = std::fmin(room, spanWidth(support - 1) / 2);
    if (support <= w_.spans) room = std::fmin(room, spanWidth(support) / 2);
    const Across across = first && !last ? Across::left : last && !first ? Across::right : Across::centre;
    outside(x, row, true, across, across == Across::centre ? 2 * room : room, reactionText(r));
  }

  void titleBlock() {
    const float x = single(static_cast<double>(w_.beamEnd) + 3);
    float y = diagram::momentAxis + 3;
    auto line = [&](float height, std::string text) {
      add(x, y, height, 0, Across::left, Upright::baseline, std::move(text));
      y -= lineSpacing + height;
    };
    line(titleHeight, asciiOnly(nameOnly(options_.drawingName)));
    line(valueHeight, "Momenti: 1 cm = " + italianScale(options_.momentScale) + " kgm");
    if (w_.shear) line(valueHeight, "Tagli: 1 cm = " + italianScale(options_.shearScale) + " kg");
    line(valueHeight, "Lunghezze: 1:" + italianScale(options_.lengthScale));
    line(valueHeight, "Campate: " + std::to_string(w_.spans));
    line(valueHeight, "Condizioni di carico: " + std::to_string(w_.conditions));
    // The spans each condition arranged in this run loads with its variable load.
    const std::vector<std::string>& loaded = options_.loadedSpans;
    for (int k = 1; k <= w_.conditions && static_cast<std::size_t>(k) < loaded.size(); ++k)
      if (!loaded[static_cast<std::size_t>(k)].empty())
        line(valueHeight, "cc " + std::to_string(k) + ": campate caricate " + loaded[static_cast<std::size_t>(k)]);
  }

  const DrawingPlan& plan_;
  const Beam& beam_;
  const DrawingOptions& options_;
  const diagram::Working& w_;
  float yV_;
  PlacedValues out_;
};

}  // namespace

float textWidth(const PlacedText& text) {
  return static_cast<float>(text.text.size()) * text.height * 0.9f;
}

PlacedValues placeValues(const DrawingPlan& plan) {
  return Placer(plan).place();
}

}  // namespace travex
