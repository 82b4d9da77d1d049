// The real programs run end to end in a pseudo-terminal shown by libvterm,
// started in a fresh folder, typed at as a user types, and the drawings
// they write compared with the drawing library called directly.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_console.h"

namespace travex::e2e {

using testing::PtyTerminal;

// Where each screen is recognised: a text only it shows, at its place.
struct ScreenMark {
  int row;
  int column;
  const char* text;
};
inline constexpr ScreenMark openingMark{10, 5, " Vuoi utilizzare dati registrati in un file [S/N]: "};
inline constexpr ScreenMark countsMark{14, 10, "Inserisci il  numero   delle   Campate (max 19)"};
inline constexpr ScreenMark lengthsMark{2, 27, "  LUNGHEZZA DELLE CAMPATE  "};
inline constexpr ScreenMark loadsMark{1, 23, "  CONDIZIONE DI CARICO NUMERO"};
inline constexpr ScreenMark optionsMark{6, 2, " Vuoi disegnare il Diagramma del Taglio"};

// The typical beam: 2 spans of 5 and 4 m, one load condition, span 1 with
// Q 100, MS -200, MD -300 and span 2 with Q 150, MS -300, MD -100; moment
// and shear scales 100, length scale 50, axes 20 apart; the drawing TRAVE.
struct TypedValue {
  const char* text;
  float* value;
  std::string* held;
};

inline void setTypical(Records& r) {
  Beam& b = r.beam;
  DrawingOptions& o = r.options;
  const TypedValue values[] = {
      {"2", &b.spanCount, &b.spanCountText},       {"1", &b.conditionCount, &b.conditionCountText},
      {"5", &b.spanLength[1], &b.spanLengthText[1]}, {"4", &b.spanLength[2], &b.spanLengthText[2]},
      {"100", &b.q[1][1], &b.qText[1][1]},         {"-200", &b.ms[1][1], &b.msText[1][1]},
      {"-300", &b.md[1][1], &b.mdText[1][1]},       {"150", &b.q[2][1], &b.qText[2][1]},
      {"-300", &b.ms[2][1], &b.msText[2][1]},       {"-100", &b.md[2][1], &b.mdText[2][1]},
      {"100", &o.momentScale, &o.momentScaleText},  {"100", &o.shearScale, &o.shearScaleText},
      {"50", &o.lengthScale, &o.lengthScaleText},   {"20", &o.axisDistance, &o.axisDistanceText},
  };
  for (const TypedValue& v : values) {
    *v.held = v.text;
    *v.value = std::stof(v.text);
  }
  o.shearWanted = "S";
  o.hatched = "S";
  o.drawingName = "TRAVE";
}

// The drawing of the typical beam as the edition's writer makes it.
inline std::string expectedDrawing(DrawingWriter writer, const std::string& path) {
  auto r = std::make_unique<Records>();
  setTypical(*r);
  testing::MemoryFileSystem files;
  testing::ManualClock clock;
  DrawingOutput out{files, clock, [](platform::RuntimeError code) { ADD_FAILURE() << "file error " << code; }, nullptr};
  writer(r->beam, r->options, r->run, out);
  return files.content(path);
}

// What is wrong with the terminal a program left behind, or "".
inline std::string terminalLeftBehind(const PtyTerminal& t) {
  if (!t.cursorVisible()) return "the cursor is still hidden";
  const std::string& out = t.output();
  const std::size_t on = out.rfind("\x1b[?1049h");
  if (on != std::string::npos) {
    const std::size_t off = out.rfind("\x1b[?1049l");
    if (off == std::string::npos || off < on) return "the alternate screen is still on";
  }
  return {};
}

class ProgramRun : public ::testing::Test {
 protected:
  // Starts a program in the test's folder and waits for its opening screen.
  ::testing::AssertionResult start(const char* binary) {
    testing::PtyOptions options;
    options.workingDirectory = folder.path().string();
    terminal = std::make_unique<PtyTerminal>(binary, options);
    return shows(openingMark);
  }
  PtyTerminal& t() { return *terminal; }

  ::testing::AssertionResult shows(const ScreenMark& mark) {
    if (t().waitForText(mark.row, mark.column, mark.text)) {
      t().pump();  // the rest of the screen
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no \"" << mark.text << "\" at row " << mark.row << ", column "
                                         << mark.column << "\n"
                                         << t().dump();
  }
  // Each text typed and ended with Enter.
  void enterEach(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
      t().type(text);
      t().sendKey("Enter");
    }
  }
  void typeThen(std::string_view text, std::string_view key) {
    t().type(text);
    t().sendKey(key);
  }

  // The typical pass, screen by screen, from the opening screen to PgDn on
  // the drawing options; `opening` answers the opening screen.
  ::testing::AssertionResult typicalPass(const std::function<void()>& opening) {
    opening();
    if (auto shown = shows(countsMark); !shown) return shown;
    enterEach({"2"});
    typeThen("1", "PgDn");
    if (auto shown = shows(lengthsMark); !shown) return shown;
    enterEach({"5"});
    typeThen("4", "PgDn");
    if (auto shown = shows(loadsMark); !shown) return shown;
    enterEach({"100", "-200", "-300", "150", "-300", "-100"});
    t().sendKey("PgDn");
    if (auto shown = shows(optionsMark); !shown) return shown;
    enterEach({"S", "100", "100", "50", "20", "S"});
    typeThen("TRAVE", "PgDn");
    return ::testing::AssertionSuccess();
  }
  void answerNo() {
    enterEach({"N"});
    typeThen("N", "PgDn");
  }
  // Waits for the elapsed time on the next pass's opening screen.
  ::testing::AssertionResult drawingDone() {
    if (t().waitForText(20, 19, " Tempo Di Elaborazione [h:m:s] = ")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no elapsed time after the drawing\n" << t().dump();
  }
  // Esc in a field: the program ends with status 0 and gives the terminal back.
  void endWithEsc() {
    t().sendKey("Esc");
    EXPECT_EQ(t().waitExit(), 0) << t().dump();
    EXPECT_EQ(terminalLeftBehind(t()), "") << t().dump();
  }

  testing::TempDir folder;
  std::unique_ptr<PtyTerminal> terminal;
};

}  // namespace travex::e2e
