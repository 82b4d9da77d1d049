/*
 * Runs showHelp with scripted keys on a test console and compares the resulting cells, attributes
 * and beeps with expected values. The expected pages are written out again here instead of being
 * taken from the program, so a change of help text has to be made in both places. The fixture
 * fills the screen with a pattern and keeps a copy, against which the closing test compares the
 * screen. Scripts without F1 leave the window open when the keys run out, which lets the tests
 * inspect it.
 */
#include "screen/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_console.h"

namespace travex::testing {
namespace {

using namespace platform;

// Each line is exactly 48 characters, so it appears on the page with neither padding nor cutting.
const HelpFormatLines dxfLines{
    "Programma per la creazione di un file <nome.DXF>",
    "tando il comando DXFIN si inserisce il nome  del",
    "file con estensione  DXF  creato con questo pro-",
};

// Written in UTF-8, the form in which the test console's text() gives cells back: the program's
// single byte \x85 appears here as à, and \x19 on page 3 as an arrow. Rows 8, 13 and 14 repeat
// dxfLines.
const std::vector<std::string> firstPage = {
    "                                                ",
    "                  TRAVEX.EXE                    ",
    "                                                ",
    "Programma per la creazione di un file <nome.DXF>",
    "interfacciabile con AUTOCAD  per il disegno  dei",
    "Diagrammi del Momento e del Taglio di una  trave",
    "(max 19 campate)in scala. Entrando  in  AUTOCAD ",
    "con l'opzione 1 si crea un nuovo disegno e digi-",
    "tando il comando DXFIN si inserisce il nome  del",
    "file con estensione  DXF  creato con questo pro-",
    "gramma; cosi facendo AUTOCAD crea il disegno dei",
    "Diagrammi  del Momento-Taglio. Per stamparlo  in",
    "perfetta scala tarare la stampante grafica  o il",
    "plotter inserendo come fattore di scala:        ",
    "         10 Millimetri=1 Unità Grafica          ",
};

const std::vector<std::string> secondPage = {
    "Per vedere il disegno sul video usare il comando",
    " ZOOM  scegliendo l'opzione E  (zoom estensione)",
    "I dati di Input del programma sono:             ",
    "  1) numero  delle  campate  della Trave        ",
    "  2) numero delle  condizioni  di carico        ",
    "     della trave                                ",
    "  3) luci delle campate                         ",
    "  4) per ogni condizione di carico e per        ",
    "     ogni campata della Trave :                 ",
    "      a) Carico ripartito                       ",
    "         (positivo se diretto verso il basso)   ",
    "      b) Momento a sinistra della campata       ",
    "         (positivo se tende le fibre inferiori) ",
    "      c) Momento a destra della campata         ",
    "         (positivo se tende le fibre inferiori) ",
};

const std::vector<std::string> thirdPage = {
    "F2, nella tabella delle condizioni di carico,   ",
    "apre la finestra del calcolo della trave:       ",
    "  estremi: A appoggio, I incastro, S sbalzo     ",
    "  EJ/EJ1: rigidezza della campata rispetto alla ",
    "          prima (1 se uguale)                   ",
    "  Calcolo M: momenti MS e MD di ogni condizione ",
    "          dai suoi carichi Q                    ",
    "  Calcolo S: schemi di carico piu' gravosi dai  ",
    "          carichi permanenti G e variabili P di ",
    "          ogni campata, con i coefficienti      ",
    "          parziali (1.3 e 1.5)                  ",
    "  Calcolo V: verifica dei momenti scritti nella ",
    "          condizione sullo schermo              ",
    "Pag↓ nella finestra calcola; F2 o ESC la chiu-  ",
    "dono senza cambiare la tabella                  ",
};

// Each page and its marker on the bottom line of the frame.
const std::vector<std::string>& pageText(int page) {
  return page == 1 ? firstPage : page == 2 ? secondPage : thirdPage;
}
const char* pageMarker(int page) { return page == 1 ? "Pag↓" : page == 2 ? "Pag↕" : "Pag↑"; }

// The dash takes several bytes in UTF-8, so it is appended as a string; std::string's
// count-and-character constructor could not build this.
std::string line(int cells) {
  std::string s;
  for (int i = 0; i < cells; ++i) s += "─";
  return s;
}

// The help window over a screen where every cell differs from its
// neighbours in character and attribute, blinking ones included.
struct HelpWindow : ::testing::Test {
  TestConsole t;
  Console before;

  // Both values wrap at 256. Cell (4, 16), the window's top left corner, gets character 336 - 256
  // = 80 and attribute 28 + 208 = 236, which has the blink bit set. The copy is taken last, once
  // the screen is complete.
  void SetUp() override {
    for (int r = 1; r <= screenRows; ++r)
      for (int c = 1; c <= screenColumns; ++c)
        t.console.setCell(r, c, Cell{static_cast<std::uint8_t>(r * 80 + c), static_cast<std::uint8_t>(r * 7 + c * 13)});
    t.console.setColour(15, 1);
    before = t.console;
  }

  // Shows the help with the scripted keys; true when it closed, false when
  // the keys ran out with the window still open.
  bool show(const HelpFormatLines& lines = dxfLines) {
    // The exception leaves showHelp from inside its key loop, before restoreRegion, so the open
    // window stays on the console for the checks that follow.
    try {
      showHelp(t.ui, lines);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // Reads the 48 inner columns of rows 5 to 19, then the four marker cells on the bottom border.
  void expectPage(const std::vector<std::string>& page, const char* marker) {
    for (int i = 0; i < 15; ++i) EXPECT_EQ(t.text(5 + i, 17, 64), page[i]) << "row " << 5 + i;
    EXPECT_EQ(t.text(20, 60, 63), marker);
  }

  // ASSERT ends this helper at the first differing cell, which avoids up to 2000 messages for one
  // failure. Cursor and colour are not compared here.
  void expectScreenAsBefore() {
    for (int r = 1; r <= screenRows; ++r)
      for (int c = 1; c <= screenColumns; ++c) ASSERT_EQ(t.console.cell(r, c), before.cell(r, c)) << r << "," << c;
  }
};

TEST_F(HelpWindow, OpensOnPageOneInAFramedWindow) {
  // With no keys scripted, the first read ends the run, just after page 1 has been drawn.
  EXPECT_FALSE(show());
  expectPage(firstPage, "Pag↓");
  // The 50 cells add up as a corner, 20 dashes in columns 17 to 36, the title in 37 to 42, 22
  // dashes in 43 to 64 and a corner.
  EXPECT_EQ(t.text(4, 16, 65), "┌" + line(20) + " Help " + line(22) + "┐");
  // Here 40 dashes reach column 56, F1 takes 57 and 58, and the marker takes 60 to 63 between two
  // single dashes.
  EXPECT_EQ(t.text(20, 16, 65), "└" + line(40) + "F1─Pag↓─┘");
  for (int r = 5; r <= 19; ++r) EXPECT_EQ(t.text(r, 16, 16) + t.text(r, 65, 65), "││");
  for (int r = 4; r <= 20; ++r)
    for (int c = 16; c <= 65; ++c) ASSERT_EQ(t.attr(r, c), 0x70) << r << "," << c;
  // The two shadow columns are checked by their sum, 8 + 8.
  for (int r = 5; r <= 20; ++r) EXPECT_EQ(t.attr(r, 66) + t.attr(r, 67), 16) << r;
  for (int c = 18; c <= 67; ++c) EXPECT_EQ(t.attr(21, c), 8) << c;
  // The shadow is offset from the frame: the cell right of the top edge and the one below the left
  // edge's neighbour keep their contents.
  EXPECT_EQ(t.console.cell(4, 66), before.cell(4, 66));
  EXPECT_EQ(t.console.cell(21, 17), before.cell(21, 17));
  EXPECT_FALSE(t.console.cursorVisible());
  EXPECT_EQ(t.speaker.beeps, 0);
}

TEST_F(HelpWindow, ClosingGivesBackTheWholeScreen) {
  t.keyboard.press(keyF1);
  ASSERT_TRUE(show());
  expectScreenAsBefore();
  EXPECT_FALSE(t.console.cursorVisible());
  // The window's own colour stays current after closing; the cells come back, the colour set
  // before the call does not.
  EXPECT_EQ(t.console.currentAttribute(), 0x70);

  // The console is not reset between the rounds, so each one also relies on the previous window
  // having been removed completely.
  t.keyboard.press({keyPgDn, keyF1});
  ASSERT_TRUE(show());
  expectScreenAsBefore();

  t.keyboard.press({keyPgDn, keyPgDn, keyF1});
  ASSERT_TRUE(show());
  expectScreenAsBefore();
  EXPECT_EQ(t.speaker.beeps, 0);
}

// A key script without F1, the page that must be on screen when it runs out, and the beeps counted
// on the way.
struct Paging {
  std::vector<Key> keys;
  int page;
  int beeps;
};

// Three pages: the third tells of the calculation window that F2 opens
// over the load-condition table.
TEST_F(HelpWindow, PagesTurnAndRefusalsBeep) {
  const Key f2 = Key::extended(scan::f2);
  // In the last case PgDn reaches page 2 and the six other keys each beep without turning the
  // page. The plain character 59 among them must not be taken for F1.
  const Paging cases[] = {
      {{keyPgDn}, 2, 0},
      {{keyPgDn, keyPgUp}, 1, 0},
      {{keyPgUp}, 1, 1},
      {{keyPgDn, keyPgDn}, 3, 0},
      {{keyPgDn, keyPgDn, keyPgUp}, 2, 0},
      {{keyPgDn, keyPgDn, keyPgDn}, 3, 1},
      {{keyEsc}, 1, 1},
      {{keyPgDn, keyEnter, Key::character('a'), f2, Key::unknown(), keyDown, Key::character(59)}, 2, 6},
  };
  for (const Paging& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, page " << c.page);
    // The previous case left its window open and its beeps counted, so both are reset. The
    // keyboard needs no reset, because that case used up its script.
    t.speaker.beeps = 0;
    t.console = before;
    for (Key key : c.keys) t.keyboard.press(key);
    EXPECT_FALSE(show());
    expectPage(pageText(c.page), pageMarker(c.page));
    EXPECT_EQ(t.speaker.beeps, c.beeps);
  }
}

TEST_F(HelpWindow, ShowsTheFormatLinesItIsGiven) {
  const HelpFormatLines dxb{
      "Programma per la creazione di un file <nome.DXB>",
      "tando il comando DXBIN si inserisce il nome  del",
      "file con estensione  DXB  creato con questo pro-",
  };
  // Leaving page 1 and returning draws it a second time, so the given lines must be put in on a
  // redraw too.
  t.keyboard.press({keyPgDn, keyPgUp});
  EXPECT_FALSE(show(dxb));
  EXPECT_EQ(t.text(8, 17, 64), dxb.row8);
  EXPECT_EQ(t.text(13, 17, 64), dxb.row13);
  EXPECT_EQ(t.text(14, 17, 64), dxb.row14);
}

TEST_F(HelpWindow, FormatLinesAreFittedToTheWindow) {
  const std::string longLine(60, 'x');
  // 5 characters gain 43 spaces, 60 are cut to 48 and an empty line becomes 48 spaces. The border
  // check at column 65 shows that the cut text does not run over the frame.
  EXPECT_FALSE(show(HelpFormatLines{"short", longLine, ""}));
  EXPECT_EQ(t.text(8, 17, 64), "short" + std::string(43, ' '));
  EXPECT_EQ(t.text(13, 17, 64), std::string(48, 'x'));
  EXPECT_EQ(t.text(13, 65, 65), "│");
  EXPECT_EQ(t.text(14, 17, 64), std::string(48, ' '));
}

}  // namespace
}  // namespace travex::testing
