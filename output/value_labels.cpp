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

std::string momentText(const SheetUnits& units, const ConditionValue& v) {
  return units.moment(v.value) + conditionText(v.condition);
}

std::string reactionText(const SheetUnits& units, const SupportReaction& r) {
  std::string text = "R = " + units.force(r.largest.value) + conditionText(r.largest.condition);
  if (r.smallest.present()) {
    text += ", min " + units.force(r.smallest.value) + conditionText(r.smallest.condition);
  }
  return text;
}

std::string shearText(const SheetUnits& units, const ConditionValue& v) {
  std::string number = units.force(v.value);
  if (number[0] != '0' && number[0] != '-') number = "+" + number;
  return number + conditionText(v.condition);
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
  Placer(const DrawingPlan& plan, std::string date)
      : date_(std::move(date)), units_{plan.drawn.tonnes}, plan_(plan), beam_(plan.beam), options_(plan.options), w_(plan.working), yV_(plan.shearAxis) {}

  PlacedValues place() {
    if (!plan_.axesDrawn) return std::move(out_);
    const std::vector<SpanValues> spans = beamValues(plan_);
    for (int i = 1; i <= w_.spans; ++i) {
      if (!plan_.spanDrawn[i]) continue;
      const SpanValues& s = spans[static_cast<std::size_t>(i)];
      sagOf(i, s);
      hoggingInsideOf(i, s);
      if (plan_.shearDiagramDrawn) shearsOf(i, s);
    }
    for (int support = 1; support <= w_.spans + 1; ++support) {
      const SpanValues* left = support > 1 ? &spans[static_cast<std::size_t>(support - 1)] : nullptr;
      const SpanValues* right = support <= w_.spans ? &spans[static_cast<std::size_t>(support)] : nullptr;
      supportOf(support, left ? left->hogRight : ConditionValue{}, right ? right->hogLeft : ConditionValue{}, false);
      supportOf(support, left ? left->sagRight : ConditionValue{}, right ? right->sagLeft : ConditionValue{}, true);
    }
    const std::vector<SupportReaction> reactions = reactionValues(plan_);
    const float row = lowestPoint();
    for (int support = 1; support <= w_.spans + 1; ++support)
      reactionOf(support, reactions[static_cast<std::size_t>(support)], row);
    zeroPoints(spans);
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
    outside(ax(i).at(s.sagAt), momentY(s.sag.value), true, Across::centre, spanWidth(i), momentText(units_, s.sag));
  }

  // The hogging a span carries away from its supports: the highest value
  // of a lower envelope below zero over the whole span (with where it
  // stands, from the nearest support), and a lifting load's most negative
  // moment; each above its point, outside the curves.
  void hoggingInsideOf(int i, const SpanValues& s) {
    const float length = beam_.spanLength[i];
    if (s.leastHog.present()) {
      outside(ax(i).at(s.leastHogAt), momentY(s.leastHog.value), false, Across::centre, spanWidth(i),
              momentText(units_, s.leastHog) + " a " + italianNumber(fromNearestSupport(s.leastHogAt, length), 2) + " mt");
    }
    if (s.uplift.present() && !(s.leastHog.present() && s.leastHog.condition == s.uplift.condition &&
                                std::fabs(s.leastHogAt - s.upliftAt) < 0.005f)) {
      outside(ax(i).at(s.upliftAt), momentY(s.uplift.value), false, Across::centre, spanWidth(i), momentText(units_, s.uplift));
    }
  }

  static float fromNearestSupport(float x, float length) { return x <= length / 2 ? x : length - x; }

  // The zero-moment points of the two envelopes, where the bars are cut:
  // a tick on the moment axis at each, and its distance from the nearest
  // support written once, upright, in a row clear of every curve and value
  // (above the moment diagram, or below it when the shear diagram is
  // drawn above).
  void zeroPoints(const std::vector<SpanValues>& spans) {
    struct Zero {
      float x, distance;
    };
    std::vector<Zero> zeros;
    for (int i = 1; i <= w_.spans; ++i) {
      if (!plan_.spanDrawn[i]) continue;
      const SpanValues& s = spans[static_cast<std::size_t>(i)];
      std::vector<float> all = s.upperZeros;
      for (float z : s.lowerZeros) {
        bool again = false;  // one condition: its upper and lower envelope meet zero together
        for (float u : s.upperZeros) again = again || std::fabs(u - z) < 0.005f;
        if (!again) all.push_back(z);
      }
      for (float z : all) zeros.push_back({ax(i).at(z), fromNearestSupport(z, beam_.spanLength[i])});
    }
    if (zeros.empty()) return;
    const bool above = !(plan_.shearDiagramDrawn && yV_ > diagram::momentAxis);
    double edge = diagram::momentAxis;  // the moment diagram's far side, its values included
    for (int i = 1; i <= w_.spans; ++i) {
      if (!plan_.spanDrawn[i]) continue;
      const float length = beam_.spanLength[i];
      for (int j = 1; j <= w_.conditions; ++j) {
        if (!plan_.momentDrawn[i][j]) continue;
        const diagram::MomentCurve curve(length, beam_.q[i][j], beam_.ms[i][j], beam_.md[i][j], w_.kM);
        std::vector<float> xs{0, length};
        if (const float v = curve.vertex(length); v > 0) xs.push_back(v);
        for (float x : xs) edge = above ? std::fmax(edge, curve.ordinate(x)) : std::fmin(edge, curve.ordinate(x));
      }
    }
    for (const PlacedText& t : out_.texts) {
      const TextBox b = textBox(t);
      edge = above ? std::fmax(edge, b.y1) : std::fmin(edge, b.y0);
    }
    const float row = single(above ? edge + valueGap : edge - valueGap);
    for (const Zero& z : zeros) {
      out_.ticks.push_back({z.x, diagram::momentAxis - tickHalf, z.x, diagram::momentAxis + tickHalf});
      add(z.x, row, valueHeight, 90, above ? Across::left : Across::right, Upright::middle,
          italianNumber(z.distance, 2) + " mt");
    }
  }

  void shearsOf(int i, const SpanValues& s) {
    const float half = spanWidth(i) / 2;
    // A free end's shear is zero: not written.
    if (s.shearLeft.present() && !s.freeLeft) {
      outside(plan_.drawnSpanStart[i] + besideSupport, shearY(s.shearLeft.value), s.shearLeft.value < 0, Across::left, half,
              shearText(units_, s.shearLeft));
    }
    if (s.shearRight.present() && !s.freeRight) {
      outside(spanEnd(i) - besideSupport, shearY(s.shearRight.value), s.shearRight.value < 0, Across::right, half,
              shearText(units_, s.shearRight));
    }
  }

  // The most negative moment at a support (or, `sagging`, the largest
  // positive one, below the axis): one value when both sides agree (or
  // only one side has one), else each beside the support on its side.
  void supportOf(int support, const ConditionValue& left, const ConditionValue& right, bool sagging) {
    const bool inside = support > 1 && support <= w_.spans;
    const float x = support <= w_.spans ? plan_.drawnSpanStart[support] : spanEnd(w_.spans);
    const float leftRoom = support > 1 ? spanWidth(support - 1) / 2 : 1e9f;
    const float rightRoom = support <= w_.spans ? spanWidth(support) / 2 : 1e9f;
    if (left.present() && right.present() && left.value == right.value) {
      const ConditionValue& v = left.condition <= right.condition ? left : right;
      outside(x, momentY(v.value), sagging, Across::centre, 2 * std::fmin(leftRoom, rightRoom), momentText(units_, v));
      return;
    }
    if (left.present()) {
      outside(x - besideSupport, momentY(left.value), sagging, inside || right.present() ? Across::right : Across::centre,
              inside ? leftRoom : 2 * leftRoom, momentText(units_, left));
    }
    if (right.present()) {
      outside(x + besideSupport, momentY(right.value), sagging, inside || left.present() ? Across::left : Across::centre,
              inside ? rightRoom : 2 * rightRoom, momentText(units_, right));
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
    outside(x, row, true, across, across == Across::centre ? 2 * room : room, reactionText(units_, r));
  }

  void titleBlock() {
    const float x = single(static_cast<double>(w_.beamEnd) + 3);
    float y = diagram::momentAxis + 3;
    auto line = [&](float height, std::string text) {
      add(x, y, height, 0, Across::left, Upright::baseline, std::move(text));
      y -= lineSpacing + height;
    };
    line(titleHeight, asciiOnly(nameOnly(options_.drawingName)));
    line(valueHeight, "Momenti: 1 cm = " + units_.momentScale(options_.momentScale));
    if (w_.shear) line(valueHeight, "Tagli: 1 cm = " + units_.forceScale(options_.shearScale));
    line(valueHeight, "Lunghezze: 1:" + italianScale(options_.lengthScale));
    if (!date_.empty()) line(valueHeight, "Data: " + date_);
    line(valueHeight, "Unita': " + unitsList(units_));
    line(valueHeight, "Campate: " + std::to_string(w_.spans));
    line(valueHeight, "Condizioni di carico: " + std::to_string(w_.conditions));
    // The legend: every condition by its number (its colour is its layer's
    // with --strati), with the spans a condition arranged in this run loads.
    for (int k = 1; k <= w_.conditions; ++k) line(valueHeight, legendText(k, options_.loadedSpans));
    if (plan_.drawn.envelope) line(valueHeight, "inviluppo");
  }

  std::string date_;
  SheetUnits units_;
  const DrawingPlan& plan_;
  const Beam& beam_;
  const DrawingOptions& options_;
  const diagram::Working& w_;
  float yV_;
  PlacedValues out_;
};

}  // namespace

std::string SheetUnits::moment(double kgm) const {
  return tonnes ? italianNumber(kgm / 1000, 2) + " tm" : italianNumber(kgm, 0) + " Kgm";
}

std::string SheetUnits::force(double kg) const {
  return tonnes ? italianNumber(kg / 1000, 2) + " t" : italianNumber(kg, 0) + " Kg";
}

std::string SheetUnits::momentScale(double kgm) const {
  return tonnes ? italianScale(kgm / 1000) + " tm" : italianScale(kgm) + " Kgm";
}

std::string SheetUnits::forceScale(double kg) const {
  return tonnes ? italianScale(kg / 1000) + " t" : italianScale(kg) + " Kg";
}

std::string unitsList(const SheetUnits& units) {
  return std::string(units.momentUnit()) + ", " + units.forceUnit() + ", " + units.loadUnit() + ", mt";
}

std::string legendText(int condition, const std::vector<std::string>& loadedSpans) {
  std::string text = "cc " + std::to_string(condition);
  const auto k = static_cast<std::size_t>(condition);
  if (k < loadedSpans.size() && !loadedSpans[k].empty()) text += ": campate caricate " + loadedSpans[k];
  return text;
}

float textWidth(const PlacedText& text) {
  return static_cast<float>(text.text.size()) * text.height * 0.9f;
}

TextBox textBox(const PlacedText& t) {
  const double w = textWidth(t), h = t.height;
  if (t.angle == 0) {
    const double x0 = t.across == Across::left ? t.x : t.across == Across::centre ? t.x - w / 2 : t.x - w;
    const double y0 = t.upright == Upright::top      ? t.y - h
                      : t.upright == Upright::middle ? t.y - h / 2
                      : t.upright == Upright::bottom ? t.y
                                                     : t.y - 0.3 * h;  // the baseline: descenders below it
    return {x0, y0, x0 + w, y0 + 1.3 * h};
  }
  // Turned upright, reading upwards: along y the text's width, across x its height.
  const double y0 = t.across == Across::left ? t.y : t.across == Across::centre ? t.y - w / 2 : t.y - w;
  const double x0 = t.upright == Upright::top      ? t.x
                    : t.upright == Upright::middle ? t.x - h / 2
                    : t.upright == Upright::bottom ? t.x - 1.3 * h
                                                   : t.x - h;
  return {x0, y0, x0 + 1.3 * h, y0 + w};
}

PlacedValues placeValues(const DrawingPlan& plan, const std::string& date) {
  return Placer(plan, date).place();
}

}  // namespace travex
