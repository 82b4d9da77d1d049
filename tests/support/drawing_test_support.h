// Beams, clocks and recorders shared by the tests of the drawing writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/drawing_writer.h"
#include "output/geometry.h"
#include "tests/support/memory_file_system.h"

namespace travex::testing {

// One span of 5 m, Q 100, MS -200, MD -300; length scale 50, moment and
// shear scales 100, axes 20 apart; not hatched.
inline void setWorkedExample(Beam& beam, DrawingOptions& options) {
  beam.spanCount = 1;
  beam.conditionCount = 1;
  beam.spanLength[1] = 5;
  beam.q[1][1] = 100;
  beam.ms[1][1] = -200;
  beam.md[1][1] = -300;
  options.lengthScale = 50;
  options.momentScale = 100;
  options.shearScale = 100;
  options.axisDistance = 20;
  options.hatched = "N";
  options.shearWanted = "S";
  options.drawingName = "PONTE";
}

// The same loads on every span and condition, a little different each.
inline void setManySpans(Beam& beam, int spans, int conditions, float length) {
  beam.spanCount = static_cast<float>(spans);
  beam.conditionCount = static_cast<float>(conditions);
  for (int i = 1; i <= spans; ++i) {
    beam.spanLength[i] = length;
    for (int k = 1; k <= conditions; ++k) {
      beam.q[i][k] = 1000 + 37.f * static_cast<float>(k);
      beam.ms[i][k] = -800 - 11.f * static_cast<float>(i + k);
      beam.md[i][k] = -900 + 13.f * static_cast<float>(k);
    }
  }
}

// The clock reads `start` first and `start + duration` from then on.
class TwoReadingClock : public platform::Clock {
 public:
  TwoReadingClock(double start, double duration) : start_(start), duration_(duration) {}
  double now() override { return readings_++ == 0 ? start_ : start_ + duration_; }
  std::string dateText() override { return date; }
  std::string date;  // the day it tells, "" as a clock that knows none

 private:
  double start_, duration_;
  int readings_ = 0;
};

// Answers every progress report, and gives up at a chosen one.
class RecordingProgress : public DrawingProgress {
 public:
  bool update(std::uint64_t done, std::uint64_t total) override {
    reports.push_back({done, total});
    return giveUpAt == 0 || reports.size() < giveUpAt;
  }
  struct Report {
    std::uint64_t done, total;
  };
  std::vector<Report> reports;
  std::size_t giveUpAt = 0;  // the report that answers false; 0 for none
};

// The segments of the geometry, as handed to a writer.
struct Segment {
  float x1, y1, x2, y2;
};

class SegmentRecorder : public LineSink {
 public:
  void line(float x1, float y1, float x2, float y2) override { segments.push_back({x1, y1, x2, y2}); }
  std::vector<Segment> segments;
};

// The segments of a drawing with the part each belongs to (axes,
// condition, envelope), as told to the sink.
class PartRecorder : public LineSink {
 public:
  void line(float x1, float y1, float x2, float y2) override { drawn.push_back({part_, {x1, y1, x2, y2}}); }
  void group(int part) override { part_ = part; }
  struct Drawn {
    int part;
    Segment s;
  };
  std::vector<Drawn> drawn;

 private:
  int part_ = -1;
};

// Three spans of 5, 6 and 4 m under three patterned load conditions, as an
// engineer gets them from a continuous-beam analysis: all spans loaded, the
// outer ones, the middle one. Scales 1 cm = 1000 kgm, 1000 kg, 1:50.
inline void setPatternedBeam(Beam& beam, DrawingOptions& options) {
  setWorkedExample(beam, options);
  beam.spanCount = 3;
  beam.conditionCount = 3;
  const float lengths[] = {5, 6, 4};
  const float loads[3][3][3] = {
      {{2000, 0, -7000}, {2000, -7000, -6000}, {2000, -6000, 0}},
      {{2000, 0, -5500}, {800, -5500, -4500}, {2000, -4500, 0}},
      {{800, 0, -4000}, {2000, -4000, -3500}, {800, -3500, 0}},
  };
  for (int i = 1; i <= 3; ++i) {
    beam.spanLength[i] = lengths[i - 1];
    for (int j = 1; j <= 3; ++j) {
      beam.q[i][j] = loads[j - 1][i - 1][0];
      beam.ms[i][j] = loads[j - 1][i - 1][1];
      beam.md[i][j] = loads[j - 1][i - 1][2];
    }
  }
  options.momentScale = 1000;
  options.shearScale = 1000;
  options.lengthScale = 50;
  options.drawingName = "TRAVE";
}

// A writer run against the in-memory file system, errors recorded.
struct WriterRun {
  MemoryFileSystem files;
  TwoReadingClock clock{1000, 2.4};
  std::vector<platform::RuntimeError> errors;
  DrawingOutput out{files, clock, [this](platform::RuntimeError code) { errors.push_back(code); }, nullptr};
  Beam beam;
  DrawingOptions options;
  RunState run;

  WriterRun() { setWorkedExample(beam, options); }
  DrawingResult write(DrawingWriter writer) { return writer(beam, options, run, out); }
  // The sizes of the writes to a file, in order.
  std::vector<std::size_t> writeSizes(const std::string& path) const {
    std::vector<std::size_t> sizes;
    for (const auto& e : files.events)
      if (e.kind == FileEvent::Kind::write && e.path == path) sizes.push_back(e.bytes.size());
    return sizes;
  }
};

}  // namespace travex::testing
