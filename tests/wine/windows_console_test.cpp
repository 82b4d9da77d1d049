// The Windows console backend end to end: the probe screen (a test tool over
// the backend alone) runs under Wine in a pseudo-terminal, and libvterm shows
// what Wine's console drew from the console buffer.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/temp_dir.h"

namespace travex::platform {
namespace {

using testing::PtyOptions;
using testing::PtyTerminal;

PtyOptions wineOptions(std::vector<std::string> args = {}, int rows = 25, int columns = 80) {
  PtyOptions options;
  options.args = {TRAVEX_WINDOWS_PROBE};
  options.args.insert(options.args.end(), args.begin(), args.end());
  options.environment = {std::string("WINEPREFIX=") + TRAVEX_WINEPREFIX, "WINEDEBUG=-all"};
  options.rows = rows;
  options.columns = columns;
  return options;
}

struct Probe {
  // Waits for the pattern unless `shown` is false.
  // Wine's console switches the terminal's echo off a moment after the
  // program sets its input mode: keys typed before that show on the screen,
  // so the probe is ready only once the echo is off.
  explicit Probe(PtyOptions options = wineOptions(), bool shown = true) : t(TRAVEX_WINE, std::move(options)) {
    ready = shown && t.waitForText(14, 1, "Nero su grigio", std::chrono::seconds(30)) &&
            t.waitFor([this] { return !t.echoing(); });
  }
  bool keysShown(const std::string& log) {
    return t.waitFor([&] { return t.row(2).rfind(log, 0) == 0; });
  }
  PtyTerminal t;
  bool ready = false;
};

TEST(WindowsConsole, KeysArriveAsPcCodesByScanCode) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.sendKeys({"F1", "F10", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"});
  ASSERT_TRUE(p.keysShown("0,59 0,68 0,72 0,80 0,75 0,77 0,71 0,79 0,73 0,81 0,82 0,83 ")) << p.t.dump();
}

TEST(WindowsConsole, EscEnterBackspaceAndCharactersThroughCodePage437) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.sendKeys({"Esc", "Enter", "Backspace", "F12"});
  p.t.type("aZ1àè");
  ASSERT_TRUE(p.keysShown("27,27 13,13 8,8 0,134 97,97 90,90 49,49 133,133 138,138 ")) << p.t.dump();
}

TEST(WindowsConsole, CellsShowAsCodePage437Characters) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  for (int code = 1; code < 256; ++code) {
    std::string expected;
    appendUtf8(expected, cp437ToUnicode(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(p.t.cell(4 + code / 32, 1 + code % 32).text, expected) << "code " << code;
  }
  EXPECT_EQ(p.t.cell(4, 1).text, " ") << "code 0 shows as a blank";
}

// Wine's console takes virtual-terminal sequences, as Windows 10's does:
// bit 7 blinks. (Where a console does not, bit 7 is its bright background;
// that path is seen only on older Windows.)
TEST(WindowsConsole, AttributesShowAsTheConsoleColoursAndBit7Blinks) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  // The console's colour order is the PC's (blue 1, red 4); the terminal's
  // is ANSI's (red 1, blue 4). Wine draws light grey as the terminal's
  // default colours (ESC[m), which also drops the background of the cells
  // after it until the next background change: light grey's cell and the
  // backgrounds behind it are not checked.
  constexpr int ansiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int fg = 0; fg < 16; ++fg) {
    if (fg == 7) continue;
    const testing::PtyCell cell = p.t.cell(13, 1 + fg);
    EXPECT_EQ(cell.foreground, ansiOfPc[fg % 8] + (fg >= 8 ? 8 : 0)) << "PC colour " << fg;
    if (fg < 7) {
      EXPECT_EQ(cell.background, 4) << "blue background, PC colour " << fg;
    }
  }
  for (int bg = 0; bg < 8; ++bg) EXPECT_EQ(p.t.cell(13, 21 + bg).background, ansiOfPc[bg]) << bg;
  EXPECT_EQ(p.t.cell(14, 1).foreground, 0) << "black on light grey";
  EXPECT_EQ(p.t.cell(14, 1).background, 7);
  ASSERT_TRUE(p.t.waitFor([&] { return p.t.cell(14, 29).blink; })) << p.t.dump();
  for (int column = 21; column <= 29; ++column) {
    const testing::PtyCell blinking = p.t.cell(14, column);
    EXPECT_TRUE(blinking.blink) << column << "\n" << p.t.dump();
    EXPECT_EQ(blinking.background, 7) << column;
    EXPECT_EQ(blinking.foreground, 0) << column;
  }
  EXPECT_EQ(p.t.text(14, 21, 29), "Lampeggio");
  EXPECT_FALSE(p.t.cell(14, 1).blink);
  EXPECT_FALSE(p.t.cell(14, 30).blink);
}

// The cursor's shape is its size in percent of the cell, which Wine keeps
// in its console and does not pass on to the terminal: the shape is seen
// only on Windows.
TEST(WindowsConsole, CursorPlacedShownAndHidden) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  // Wine sends the cursor's place and its visibility in separate pieces:
  // each wait is for the whole of it.
  const auto shownAt = [&](int row, int column) {
    return p.t.waitFor([&] { return p.t.cursorVisible() && p.t.cursorRow() == row && p.t.cursorColumn() == column; });
  };
  EXPECT_TRUE(shownAt(20, 10)) << p.t.dump();
  p.t.sendKey("F2");
  EXPECT_TRUE(p.t.waitFor([&] { return !p.t.cursorVisible(); })) << "hidden";
  p.t.sendKey("F3");
  EXPECT_TRUE(shownAt(20, 10)) << "shown again, where it was\n" << p.t.dump();
}

TEST(WindowsConsole, OnlyChangedCellsAreSent) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.pump();
  const std::size_t before = p.t.output().size();
  p.t.type("a");
  ASSERT_TRUE(p.keysShown("97,97 ")) << p.t.dump();
  p.t.pump();
  const std::string sent = p.t.output().substr(before);
  EXPECT_LT(sent.size(), 200u) << "two short rows changed, not the screen";
  EXPECT_EQ(sent.find("Nero"), std::string::npos);
}

// Wine 8 takes the console's size from the terminal once, at the start, and
// does not follow it when the terminal is resized: that the screen comes
// back when the window grows (the window-size event, or the size looked at
// while the message shows) can only be seen on Windows itself.
TEST(WindowsConsole, TooSmallWindowShowsTheMessageAndCtrlCStillEnds) {
  Probe p(wineOptions({}, 20, 60), false);
  ASSERT_TRUE(p.t.waitForText(1, 1, "Finestra troppo piccola: servono 80 x 25 caratteri.", std::chrono::seconds(30)))
      << p.t.dump();
  EXPECT_TRUE(p.t.waitForText(2, 1, "Allargare la finestra o premere Ctrl-C per uscire")) << p.t.dump();
  EXPECT_TRUE(p.t.waitForText(3, 1, "(ora 60 x 20)")) << p.t.dump();
  EXPECT_EQ(p.t.cell(1, 1).background, -1) << "plain colours";
  p.t.sendKey("F4");  // dropped: the screen it would end cannot be seen
  p.t.settle(std::chrono::milliseconds(300));
  EXPECT_TRUE(p.t.running());
  p.t.send("\x03");
  EXPECT_EQ(p.t.waitExit(std::chrono::seconds(10)), 130) << "the documented status\n" << p.t.dump();
}

TEST(WindowsConsole, EndAndCtrlCGiveTheConsoleBackAndCtrlCRemovesAnUnfinishedFile) {
  {
    Probe p;
    ASSERT_TRUE(p.ready) << p.t.dump();
    p.t.sendKey("F4");
    EXPECT_EQ(p.t.waitExit(std::chrono::seconds(10)), 3);
    // Wine's console may draw the last of the screen just after the program
    // has ended.
    EXPECT_TRUE(p.t.waitFor([&] { return p.t.screen().find_first_not_of(" \n") == std::string::npos; })) << p.t.dump();
    EXPECT_TRUE(p.t.cursorVisible());
  }
  testing::TempDir dir;
  const std::string unfinished = dir / "META.DXF";
  Probe p(wineOptions({"--unfinished", unfinished}));
  ASSERT_TRUE(p.ready) << p.t.dump();
  ASSERT_TRUE(std::filesystem::exists(unfinished));
  p.t.send("\x03");
  // The documented status of a program stopped with Ctrl-C.
  EXPECT_EQ(p.t.waitExit(std::chrono::seconds(10)), 130) << p.t.dump();
  EXPECT_FALSE(std::filesystem::exists(unfinished)) << "a file cut short is not left behind";
  EXPECT_TRUE(p.t.waitFor([&] { return p.t.screen().find_first_not_of(" \n") == std::string::npos; })) << p.t.dump();
  EXPECT_TRUE(p.t.cursorVisible());
}

}  // namespace
}  // namespace travex::platform
