// What the end-to-end hardening tests share: the opening question, the
// largest beam the program takes, and a beam data file recorded by the
// program's own writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "model/records.h"
#include "datafile/beam_file.h"
#include "tests/support/memory_file_system.h"

namespace travex::hardening {

// The question the program opens with, as row 10 shows it from column 5.
inline constexpr const char* openingQuestion = " Vuoi utilizzare dati registrati in un file [S/N]: ";

inline void setNumber(float& value, std::string& text, const std::string& typed) {
  text = typed;
  value = std::strtof(typed.c_str(), nullptr);
}

// 19 spans x 57 load conditions at length scale 10, hatched, with the shear
// diagram, drawn as GRANDE. The span lengths cycle through `lengths`.
template <std::size_t N>
Records largestBeam(const char* const (&lengths)[N]) {
  Records r;
  Beam& b = r.beam;
  setNumber(b.spanCount, b.spanCountText, "19");
  setNumber(b.conditionCount, b.conditionCountText, "57");
  std::mt19937 rng(19 * 57);
  for (int i = 1; i <= maxSpans; ++i) {
    setNumber(b.spanLength[i], b.spanLengthText[i], lengths[i % N]);
    for (int k = 1; k <= maxConditions; ++k) {
      setNumber(b.q[i][k], b.qText[i][k], std::to_string(static_cast<int>(rng() % 3000)));
      setNumber(b.ms[i][k], b.msText[i][k], "-" + std::to_string(static_cast<int>(rng() % 900)));
      setNumber(b.md[i][k], b.mdText[i][k], "-" + std::to_string(static_cast<int>(rng() % 900)));
    }
  }
  DrawingOptions& o = r.options;
  o.shearWanted = "S";
  o.hatched = "S";
  setNumber(o.momentScale, o.momentScaleText, "500");
  setNumber(o.shearScale, o.shearScaleText, "1000");
  setNumber(o.lengthScale, o.lengthScaleText, "10");
  setNumber(o.axisDistance, o.axisDistanceText, "30");
  o.drawingName = "GRANDE";
  return r;
}

// The beam as the program records it in a beam data file.
inline std::string recordedBeamFile(const Records& r) {
  testing::MemoryFileSystem files;
  int errors = 0;
  writeBeamFile("GRANDE", r.beam, r.options, files, [&errors](platform::RuntimeError) { ++errors; });
  EXPECT_EQ(errors, 0);
  for (const auto& [path, bytes] : files.files)
    if (path.ends_with(".cad")) return bytes;
  ADD_FAILURE() << "no beam data file recorded";
  return {};
}

// A beam data file as the reader takes it: `n` span entries and `m` load
// conditions written whatever the counts say.
inline std::string dataFile(const std::string& spans, const std::string& conditions, int n, int m,
                     const std::string& length, const std::string& load, const std::string& scale,
                     const std::string& name, const std::string& shear) {
  auto number = [](const std::string& text) { return (text[0] == '-' ? "" : " ") + text + " ," + text + ","; };
  std::string out = number(spans) + number(conditions);
  for (int i = 1; i <= n; ++i) out += number(length);
  for (int k = 1; k <= m; ++k)
    for (int i = 1; i <= n; ++i) out += number(load) + number(load) + number(load);
  out += number(scale) + number(scale) + " 7 ," + name + "," + shear + "," + number(scale) + number(scale);
  return out + "EOF";
}

}  // namespace travex::hardening
