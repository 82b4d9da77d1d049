// A test tool, not part of the programs: a small screen over the real
// console backend (the terminal, or the Windows console), for the
// end-to-end tests of the backend itself.
//
// Row 1 counts the keys received and shows the last one as "code,scan";
// row 2 lists the recent keys. Below: every code page 437 character, the 16
// foreground and 8 background colours, black on light grey, blink. The
// cursor starts visible at row 20, column 10, in the overwrite shape.
// Keys: Ins toggles the insert shape, F2 hides the cursor, F3 shows it,
// F5 beeps, F4 ends with status 3, Ctrl-X ends with status 0.
// With "--unfinished PATH" the file PATH is open for writing all the time.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/program_end.h"
#include "platform/real_file_system.h"
#include "platform/host_console.h"

using namespace travex::platform;

namespace {

void drawPattern(Console& console) {
  console.setColour(15, 1);
  console.clear();
  for (int code = 0; code < 256; ++code) {
    console.setCell(4 + code / 32, 1 + code % 32, Cell{static_cast<std::uint8_t>(code), 0x1F});
  }
  for (int fg = 0; fg < 16; ++fg) console.setCell(13, 1 + fg, Cell{'X', static_cast<std::uint8_t>(0x10 | fg)});
  for (int bg = 0; bg < 8; ++bg) console.setCell(13, 21 + bg, Cell{'Y', static_cast<std::uint8_t>(bg << 4 | 0x0F)});
  console.setColour(0, 15);
  console.setCursor(14, 1);
  console.writeText("Nero su grigio");
  console.setColour(16, 7);
  console.setCursor(14, 21);
  console.writeText("Lampeggio");
  console.setColour(15, 1);
}

void showKeys(Console& console, int count, const std::string& log, Key key) {
  const int row = console.cursorRow();
  const int column = console.cursorColumn();
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= screenColumns; ++c) console.setCell(r, c, Cell{' ', 0x1F});
  }
  console.setCursor(1, 1);
  console.writeText("tasti " + std::to_string(count) + ": " + std::to_string(key.code) + "," + std::to_string(key.scan));
  console.setCursor(2, 1);
  console.writeText(log);
  console.setCursor(row, column);
}

}  // namespace

int main(int argc, char** argv) {
  Console console;
  RealFileSystem files;
  std::unique_ptr<File> unfinished;
  if (argc == 3 && std::string(argv[1]) == "--unfinished") files.open(argv[2], OpenMode::write, unfinished);
  std::unique_ptr<HostConsole> terminal;
  try {
    terminal = openHostConsole(console);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "terminal_probe: %s\n", e.what());
    return 1;
  }
  drawPattern(console);
  console.setCursor(20, 10);
  console.showCursor(true);
  console.setCursorShape(overwriteCursor);
  int status = 0;
  try {
    std::string log;
    for (int count = 1;; ++count) {
      terminal->present();
      Key key = terminal->waitKey();
      log += std::to_string(key.code) + "," + std::to_string(key.scan) + " ";
      if (log.size() > 78) log.erase(0, log.find(' ', log.size() - 78) + 1);
      showKeys(console, count, log, key);
      if (key == keyIns) {
        console.setCursorShape(console.cursorShape() == insertCursor ? overwriteCursor : insertCursor);
      } else if (key == Key::extended(scan::f1 + 1)) {
        console.showCursor(false);
      } else if (key == Key::extended(scan::f1 + 2)) {
        console.showCursor(true);
      } else if (key == Key::extended(scan::f1 + 3)) {
        endProgram(3, "fine");
      } else if (key == Key::extended(scan::f1 + 4)) {
        terminal->present();
        terminal->beep();
      } else if (key == Key::character(24)) {
        break;
      }
    }
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  terminal->restore();
  return status;
}
