/*
 * Opens a framed window over the current screen, shows one of three pages of help text and returns
 * once F1 is pressed. showHelp copies the cells under the window and its shadow to a buffer, draws
 * the frame, then reads keys and lets drawPage write the chosen page and its marker. At the end
 * the buffer goes back over the same rectangle, which undoes frame, shadow and text together. The
 * page texts are constant tables whose widths are checked at compile time; the caller supplies the
 * three lines that name the drawing format.
 */
#include "screen/help.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/keyboard.h"
#include "screen/primitives.h"

namespace travex {

namespace {

// Rows and columns count from 1, and these corners lie on the border itself. That leaves columns
// 17 to 64 and rows 5 to 19 inside, so lineWidth (48) and pageLines (15) must follow when an edge
// moves.
constexpr int windowLeft = 16;
constexpr int windowTop = 4;
constexpr int frameRight = 65;
constexpr int frameBottom = 20;
constexpr int savedRight = frameRight + 2;    // the shadow's two columns
constexpr int savedBottom = frameBottom + 1;  // and its row
constexpr int textColumn = windowLeft + 1;
constexpr int firstTextRow = windowTop + 1;
constexpr std::size_t lineWidth = 48;
constexpr std::size_t pageLines = 15;

using Page = std::array<std::string_view, pageLines>;

// Page 1 without its three format lines (rows 8, 13 and 14), which the
// program names; those entries here are placeholders.
constexpr Page firstPage{
    "                                                ",
    "                  TRAVEX.EXE                    ",
    "                                                ",
    "",
    "interfacciabile con AUTOCAD  per il disegno  dei",
    "Diagrammi del Momento e del Taglio di una  trave",
    "(max 19 campate)in scala. Entrando  in  AUTOCAD ",
    "con l'opzione 1 si crea un nuovo disegno e digi-",
    "",
    "",
    "gramma; cosi facendo AUTOCAD crea il disegno dei",
    "Diagrammi  del Momento-Taglio. Per stamparlo  in",
    "perfetta scala tarare la stampante grafica  o il",
    "plotter inserendo come fattore di scala:        ",
    "         10 Millimetri=1 Unit\x85 Grafica          ",
};

constexpr Page secondPage{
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

// The keys of the load-condition table's calculation window (F2).
constexpr Page thirdPage{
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
    "Pag\x19"
    " nella finestra calcola; F2 o ESC la chiu-  ",
    "dono senza cambiare la tabella                  ",
};

// drawPage takes any number other than 1 or 2 as the third page, so a further page needs a branch
// there as well as a higher count.
constexpr int pageCount = 3;

// Counts bytes, which equal screen cells because the texts hold one code page 437 byte per
// character. An entry's index is its row minus 5: rows 8, 13 and 14 are entries 3, 8 and 9, which
// must be empty in the table that receives format lines.
constexpr bool fillsTheWindow(const Page& page, bool withFormatLines) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    const bool formatLine = i == 3 || i == 8 || i == 9;
    if (page[i].size() != (withFormatLines && formatLine ? 0 : lineWidth)) return false;
  }
  return true;
}
static_assert(fillsTheWindow(firstPage, true));
static_assert(fillsTheWindow(secondPage, false));
static_assert(fillsTheWindow(thirdPage, false));

// A line of exactly the window's width: a shorter one is padded with spaces
// so that nothing of the screen below shows through, a longer one is cut.
std::string windowLine(std::string_view text) {
  // An empty text gives 48 spaces; "short" gives its 5 letters and 43 spaces.
  std::string line(text.substr(0, std::min(text.size(), lineWidth)));
  line.resize(lineWidth, ' ');
  return line;
}

// The page marker: an arrow down on the first page, up on the last, both
// ways between.
void drawPage(Ui& ui, int page, const HelpFormatLines& formatLines) {
  // The three markers have the same four cells, columns 60 to 63, so a new one covers the old
  // without clearing.
  writeAt(ui, frameBottom, 60, page == 1 ? "Pag\x19" : page == pageCount ? "Pag\x18" : "Pag\x12");
  // A copy, because the tables are constant and page 1 needs three entries replaced. Just the
  // views are copied, so the caller's format lines must stay alive until showHelp returns.
  Page lines = page == 1 ? firstPage : page == 2 ? secondPage : thirdPage;
  if (page == 1) {
    lines[3] = formatLines.row8;
    lines[8] = formatLines.row13;
    lines[9] = formatLines.row14;
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    writeAt(ui, firstTextRow + static_cast<int>(i), textColumn, windowLine(lines[i]));
}

}  // namespace

void showHelp(Ui& ui, const HelpFormatLines& formatLines) {
  ScreenSave under;
  // Must come before drawFrame, or the frame itself would be saved. The rectangle is 52 columns by
  // 18 rows, 936 of the buffer's 2000 elements.
  saveRegion(ui, windowLeft, windowTop, savedRight, savedBottom, under);
  drawFrame(ui, windowLeft, windowTop, frameRight, frameBottom, 0, 7, 1);
  ui.console.setColour(0, 15);
  // The title and the key name overwrite parts of the border, so they follow drawFrame.
  writeAt(ui, windowTop, 37, " Help ");
  writeAt(ui, frameBottom, 57, "F1");

  int page = 1;
  drawPage(ui, page, formatLines);
  for (;;) {
    const platform::Key key = nextKey(ui);
    if (key == platform::keyF1) break;
    if (key == platform::keyPgDn || key == platform::keyPgUp) {
      // PgUp on page 1 asks for page 0, which clamps back to 1; wanted then equals page, and that
      // is how a refused turn is recognised.
      const int wanted = std::clamp(key == platform::keyPgDn ? page + 1 : page - 1, 1, pageCount);
      if (wanted == page) warningBeep(ui);
      page = wanted;
      drawPage(ui, page, formatLines);
    } else {
      warningBeep(ui);
    }
  }
  restoreRegion(ui, windowLeft, windowTop, savedRight, savedBottom, under);
  ui.console.showCursor(false);
}

}  // namespace travex
