// The solver's window, as the engineer meets it: F2 on the load-condition
// table, the values typed in the window, PgDn, and the table showing what
// came of it. The moments expected are the textbook ones, worked by hand.
#include "entry/solver_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/screens.h"
#include "tests/support/screen_testing.h"

namespace travex::testing {
namespace {

using namespace platform;

const Key keyF2 = Key::extended(scan::f2);

struct TableRun {
  const EntryLayout& layout;
  TestConsole t;
  Beam beam;
  SolverInput solver;
  ScreenFlags flags;
  LastKey lastKey;
  RunState run;

  // Spans of the lengths given, `conditions` conditions, Q = `q` on every
  // span of every condition.
  TableRun(const EntryLayout& l, const std::vector<float>& lengths, int conditions, float q = 1000) : layout(l) {
    beam.spanCount = static_cast<float>(lengths.size());
    beam.conditionCount = static_cast<float>(conditions);
    for (std::size_t i = 1; i <= lengths.size(); ++i) {
      beam.spanLength[i] = lengths[i - 1];
      beam.spanLengthText[i] = std::to_string(static_cast<int>(lengths[i - 1]));
      for (int k = 1; k <= conditions; ++k) {
        beam.q[i][static_cast<std::size_t>(k)] = q;
        beam.qText[i][static_cast<std::size_t>(k)] = std::to_string(static_cast<int>(q));
      }
    }
  }
  Outcome show(const Script& script) {
    return runScreen(t, script, [&] { loadTableScreen(t.ui, layout, beam, solver, flags, lastKey, run); });
  }
  int column(int c) const { return layout.loadFirstColumn[static_cast<std::size_t>(c - 1)]; }
  // What a value field of the table shows, masks dropped.
  std::string shown(int span, int c) const {
    std::string text = t.text(span + 4, column(c), column(c) + layout.loadWidth - 1);
    const std::string mask = "\u2592";
    for (std::size_t at; (at = text.find(mask)) != std::string::npos;) text.erase(at, mask.size());
    return text;
  }
};

struct SolverWindow : ::testing::TestWithParam<NamedLayout> {
  const EntryLayout& layout() const { return *GetParam().layout; }
  std::size_t width() const { return static_cast<std::size_t>(layout().loadWidth); }
  std::string zero() const { return "0" + maskText(width() - 1); }
};

std::string line(int cells) {
  std::string s;
  for (int i = 0; i < cells; ++i) s += "\u2500";
  return s;
}

TEST_P(SolverWindow, OpensFramedOverTheTableWithTheDefaults) {
  TableRun r(layout(), {5, 4}, 1);
  const Outcome o = r.show({keyF2});
  ASSERT_EQ(o.end, End::waiting);
  EXPECT_EQ(o.row, 3);
  EXPECT_EQ(o.column, 31);
  EXPECT_EQ(o.beeps, 0);
  expectTexts(r.t, {
                       {1, 23, "  CONDIZIONE DI CARICO NUMERO   1 "},
                       {2, 4, "\u250C" + line(25) + " Calcolo della trave " + line(26) + "\u2510"},
                       {3, 4, "\u2502 Estremo sinistro (A/I/S) A        Estremo destro (A/I/S) A"},
                       {4, 6, "A appoggio   I incastro   S sbalzo (campata di estremit\u00E0 a mensola)"},
                       {6, 6, "Calcolo (M/S/V) M   M  momenti di ogni condizione dai suoi carichi Q"},
                       {7, 26, "S  schemi di carico da G e P di ogni campata"},
                       {8, 26, "V  verifica dei momenti della condizione 1"},
                       {9, 6, "Coefficienti parziali:  permanenti 1.3" + maskText(2) + "   variabili 1.5" +
                                  maskText(2)},
                       {11, 6, "CAMPATE        Luce (ml) EJ/EJ1    G (Kg/ml)   P (Kg/ml)"},
                       {12, 6, "Campata n\u00B0  1  5         1" + maskText(4)},
                       {12, 41, zero()},
                       {12, 53, zero()},
                       {13, 6, "Campata n\u00B0  2  4         1" + maskText(4)},
                       {14, 5, std::string(72, ' ')},
                       {22, 5, std::string(72, ' ')},
                       {23, 4, "\u2514" + line(3) + " Pag\u2193 calcola " + line(2) + " F2 ESC chiudono " + line(36) +
                                  "\u2518"},
                       {25, 3, " ESC "},
                   });
  for (int row = 2; row <= 23; ++row)
    for (int c = 4; c <= 77; ++c) ASSERT_EQ(r.t.attr(row, c), 0x70) << row << "," << c;
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(r.t.attr(row, 78) + r.t.attr(row, 79), 16) << row;
  for (int c = 6; c <= 79; ++c) EXPECT_EQ(r.t.attr(24, c), 8) << c;
  EXPECT_EQ(r.t.attr(25, 3), 0x70);
}

// F2 or Esc closes the window: the table as it was, cell by cell, the same
// field edited again as after the help window, the program going on; what
// was typed stays for the next time, the beam is untouched.
TEST_P(SolverWindow, ClosingGivesBackTheTableAsItWas) {
  const Script before = {"1200", keyEnter};
  TableRun plain(layout(), {5, 4}, 1);
  ASSERT_EQ(plain.show({"1200", keyEnter, keyF1, keyF1}).end, End::waiting);
  for (Key close : {keyF2, keyEsc}) {
    SCOPED_TRACE(close == keyEsc ? "Esc" : "F2");
    TableRun r(layout(), {5, 4}, 1);
    Script keys = before;
    for (const Stroke& s : Script{keyF2, "I", keyEnter, keyEnter, "V", keyEnter, keyEnter, keyEnter, "2", close})
      keys.push_back(s);
    const Outcome o = r.show(keys);
    ASSERT_EQ(o.end, End::waiting);
    EXPECT_EQ(o.beeps, 0);
    EXPECT_EQ(r.t.screen(), plain.t.screen());
    for (int row = 1; row <= screenRows; ++row)
      for (int c = 1; c <= screenColumns; ++c) ASSERT_EQ(r.t.attr(row, c), plain.t.attr(row, c)) << row << "," << c;
    EXPECT_EQ(o.row, 5);
    EXPECT_EQ(o.column, r.column(2));
    EXPECT_EQ(r.beam.mdText[1][1], "");
    EXPECT_EQ(r.solver.leftEnd, "I");
    EXPECT_EQ(r.solver.windowTask, "V");
    EXPECT_EQ(r.solver.stiffness[1], 2.0f);

    // Opened again, the window shows what was typed.
    TableRun again(layout(), {5, 4}, 1);
    again.solver = r.solver;
    again.show({keyF2});
    EXPECT_EQ(again.t.text(3, 31, 31), "I");
    EXPECT_EQ(again.t.text(6, 22, 22), "V");
    EXPECT_EQ(again.t.text(12, 31, 31), "2");
  }
}

// Every condition's moments from its own Q, Q = 1000 kg/m on every span:
// two equal spans -QL²/8 at the middle support, three equal spans -0.1 QL²
// at both interior ones, fixed at both ends -QL²/12, pinned and fixed
// -QL²/8 at the fixed end, a cantilever of 2 m -QL²/2 at its root.
TEST_P(SolverWindow, PgDnComputesTheMomentsAndTheTableShowsThem) {
  const struct {
    const char* what;
    std::vector<float> lengths;
    Script ends;  // typed over A and A
    std::vector<const char*> ms, md;
  } cases[] = {
      {"two equal spans", {5, 5}, {}, {"0", "-3125"}, {"-3125", "0"}},
      {"three equal spans", {6, 6, 6}, {}, {"0", "-3600", "-3600"}, {"-3600", "-3600", "0"}},
      {"fixed at both ends", {6}, {"I", keyEnter, "i"}, {"-3000"}, {"-3000"}},
      {"pinned and fixed", {6}, {keyEnter, "I"}, {"0"}, {"-4500"}},
      {"a cantilever on the left", {2, 6}, {"s"}, {"0", "-2000"}, {"-2000", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TableRun r(layout(), c.lengths, 2);
    Script keys = {keyEnter, keyF2};
    for (const Stroke& s : c.ends) keys.push_back(s);
    keys.push_back(keyPgDn);
    const Outcome o = r.show(keys);
    ASSERT_EQ(o.end, End::waiting);
    EXPECT_EQ(o.beeps, 0);
    EXPECT_EQ(o.row, 5);
    EXPECT_EQ(o.column, r.column(1));
    EXPECT_EQ(r.t.text(2, 1, 80), std::string(80, ' '));  // the window is gone
    for (std::size_t i = 1; i <= c.lengths.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r.shown(static_cast<int>(i), 2), c.ms[i - 1]);
      EXPECT_EQ(r.shown(static_cast<int>(i), 3), c.md[i - 1]);
      for (std::size_t k : {1u, 2u}) {
        EXPECT_EQ(r.beam.msText[i][k], c.ms[i - 1]);
        EXPECT_EQ(r.beam.md[i][k], std::stof(c.md[i - 1]));
      }
    }
  }
}

// Two equal spans of 5 m, G 1000 and P 500 kg/m, factors 1.3 and 1.5:
// everything loaded (Q 2050, -2050·25/8 = -6406 at the middle support,
// which is also its worst), then each span's largest sag with that span
// alone loaded (2050 and 1300: -(2050 + 1300)·25/16 = -5234). The table
// starts again at condition 1 of the three.
TEST_P(SolverWindow, TheArrangementsBecomeTheConditions) {
  TableRun r(layout(), {5, 5}, 2, 700);
  const Outcome o = r.show({keyPgDn, keyF2, keyEnter, keyEnter, "S", keyEnter, keyEnter, keyEnter, keyEnter, "1000",
                            keyEnter, "500", keyEnter, keyEnter, "1000", keyEnter, "500", keyPgDn});
  ASSERT_EQ(o.end, End::waiting);
  EXPECT_EQ(o.beeps, 0);
  EXPECT_EQ(r.beam.conditionCount, 3.0f);
  EXPECT_EQ(r.t.text(1, 54, 55), " 1");
  EXPECT_EQ(r.shown(1, 1), "2050");
  EXPECT_EQ(r.shown(2, 1), "2050");
  EXPECT_EQ(r.shown(1, 3), "-6406");
  EXPECT_EQ(r.shown(2, 2), "-6406");
  EXPECT_EQ(r.beam.qText[1][2], "2050");
  EXPECT_EQ(r.beam.qText[2][2], "1300");
  EXPECT_EQ(r.beam.mdText[1][2], "-5234");
  EXPECT_EQ(r.beam.qText[1][3], "1300");
  EXPECT_EQ(r.beam.qText[2][3], "2050");
  EXPECT_EQ(r.beam.msText[2][3], "-5234");

  // The table pages the new conditions; the window keeps what was typed.
  TableRun next(layout(), {5, 5}, 1);
  next.beam = r.beam;
  next.solver = r.solver;
  next.show({keyPgDn, keyPgDn, keyF2});
  EXPECT_EQ(next.t.text(1, 54, 55), " 3");
  EXPECT_EQ(next.t.text(6, 22, 22), "S");
  EXPECT_EQ(next.t.text(12, 41, 44), "1000");
  EXPECT_EQ(next.t.text(13, 53, 55), "500");
}

// A value the task cannot take: the beep and the cursor on its field; a
// mechanism: the beep, the solver's words on the window's last line and the
// cursor on the first end. The beam stays as it was.
TEST_P(SolverWindow, RefusalsBeepAndPutTheCursorOnTheField) {
  const struct {
    const char* what;
    Script keys;
    int row, column;
    bool message;
  } cases[] = {
      {"an end that is no A, I or S", {"X", keyPgDn}, 3, 31, false},
      {"the right end blank", {keyEnter, " ", keyPgDn}, 3, 63, false},
      {"a task that is no M, S or V", {keyEnter, keyEnter, "Q", keyPgDn}, 6, 22, false},
      {"a negative factor in the arrangements", {keyEnter, keyEnter, "S", keyEnter, "-1", keyPgDn}, 9, 41, false},
      {"a zero stiffness",
       {keyEnter, keyEnter, keyEnter, keyEnter, keyEnter, keyEnter, keyEnter, keyEnter, "0", keyPgDn}, 13, 31, false},
      {"two spans free at both ends", {"S", keyEnter, "S", keyPgDn}, 3, 31, true},
      {"PgUp: the window has no page before", {keyEnter, keyPgUp}, 3, 63, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TableRun r(layout(), {5, 4}, 1);
    Script keys = {keyF2};
    for (const Stroke& s : c.keys) keys.push_back(s);
    const Outcome o = r.show(keys);
    ASSERT_EQ(o.end, End::waiting);
    EXPECT_EQ(o.beeps, 1);
    EXPECT_EQ(o.row, c.row);
    EXPECT_EQ(o.column, c.column);
    EXPECT_EQ(r.t.text(2, 30, 50), " Calcolo della trave ");
    EXPECT_EQ(r.t.text(22, 6, 75) != std::string(70, ' '), c.message);
    EXPECT_EQ(r.beam.mdText[1][1], "");
    EXPECT_EQ(r.beam.conditionCount, 1.0f);
  }
}

// The check of the condition on screen: its report in the window, Enter
// back to the table as it was. Planted: MD of span 1 typed -3000 where the
// MS of span 2 is -3125.
TEST_P(SolverWindow, TheCheckShowsItsReportAndChangesNothing) {
  const Script typed = {keyEnter, keyEnter, "-3000", keyEnter, keyEnter, "-3125", keyUp, keyUp};
  TableRun plain(layout(), {5, 5}, 1);
  plain.show(typed);
  TableRun r(layout(), {5, 5}, 1);
  Script keys = typed;
  for (const Stroke& s : Script{keyF2, keyEnter, keyEnter, "V", keyPgDn}) keys.push_back(s);
  Outcome o = r.show(keys);
  ASSERT_EQ(o.end, End::waiting);
  EXPECT_EQ(r.t.text(11, 6, 45), "Verifica dei momenti della condizione 1:");
  std::string report;
  for (int row = 12; row <= 21; ++row) report += r.t.text(row, 6, 75) + "\n";
  EXPECT_NE(report.find("-3000"), std::string::npos) << report;
  EXPECT_NE(report.find("-3125"), std::string::npos) << report;
  EXPECT_EQ(r.t.text(22, 6, 41), "Invio, F2 o ESC chiudono la verifica");
  EXPECT_FALSE(r.t.console.cursorVisible());

  TableRun closed(layout(), {5, 5}, 1);
  keys.push_back(keyEnter);
  o = closed.show(keys);
  EXPECT_EQ(o.beeps, 0);
  EXPECT_EQ(closed.t.screen(), plain.t.screen());
  EXPECT_EQ(closed.beam.mdText[1][1], "-3000");
  EXPECT_EQ(closed.beam.msText[2][1], "-3125");

  TableRun right(layout(), {5, 5}, 1);
  right.show({keyEnter, keyEnter, "-3125", keyEnter, keyEnter, "-3125", keyF2, keyEnter, keyEnter, "V", keyPgDn});
  EXPECT_EQ(right.t.text(12, 6, 60), "nessuna differenza: i momenti soddisfano ogni appoggio ");
}

// Nineteen spans in ten rows: the rows follow the field typed, an arrow
// tells where spans are out of sight.
TEST_P(SolverWindow, TheSpansScrollWithTheFieldTyped) {
  TableRun r(layout(), std::vector<float>(19, 4), 1);
  r.show({keyF2});
  EXPECT_EQ(r.t.text(12, 6, 18), "Campata n\u00B0  1");
  EXPECT_EQ(r.t.text(21, 6, 18), "Campata n\u00B0 10");
  EXPECT_EQ(r.t.text(12, 70, 70), " ");
  EXPECT_EQ(r.t.text(21, 70, 70), "\u2193");

  TableRun last(layout(), std::vector<float>(19, 4), 1);
  const Outcome o = last.show({keyF2, keyUp, "250"});  // Up from the first field: P of span 19
  EXPECT_EQ(o.row, 21);
  EXPECT_EQ(o.column, 56);
  EXPECT_EQ(last.t.text(12, 6, 18), "Campata n\u00B0 10");
  EXPECT_EQ(last.t.text(21, 6, 18), "Campata n\u00B0 19");
  EXPECT_EQ(last.t.text(12, 70, 70), "\u2191");
  EXPECT_EQ(last.t.text(21, 70, 70), " ");
  EXPECT_EQ(last.t.text(25, 3, 7), " ESC ");

  TableRun typed(layout(), std::vector<float>(19, 4), 1);
  typed.show({keyF2, keyUp, "250", keyEnter});
  EXPECT_EQ(typed.solver.variable[19], 250.0f);
  EXPECT_EQ(typed.solver.variableText[19], "250");
}

// F1 in the window: the help over it, then the same field of the window.
TEST_P(SolverWindow, TheHelpOpensOverTheWindow) {
  TableRun r(layout(), {5, 4}, 1);
  r.show({keyF2, keyEnter, keyF1});
  EXPECT_EQ(r.t.text(4, 37, 42), " Help ");
  TableRun back(layout(), {5, 4}, 1);
  const Outcome o = back.show({keyF2, keyEnter, keyF1, keyF1});
  EXPECT_EQ(o.row, 3);
  EXPECT_EQ(o.column, 63);
  EXPECT_EQ(back.t.text(4, 6, 30), "A appoggio   I incastro  ");
}

INSTANTIATE_TEST_SUITE_P(Editions, SolverWindow, ::testing::ValuesIn(bothLayouts()), layoutName);

}  // namespace
}  // namespace travex::testing
