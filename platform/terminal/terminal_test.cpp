// The terminal backend end to end: the probe screen runs over the real
// backend in a pseudo-terminal, and a real terminal emulator shows what it
// sent.
#include "platform/terminal/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <ostream>

#include "platform/cp437.h"
#include "tests/support/pty_terminal.h"

namespace travex::platform {
namespace {

using testing::PtyCursorShape;
using testing::PtyOptions;
using testing::PtyTerminal;

// The default options with only the terminal name replaced, so a case differs from a plain Probe
// in nothing else.
PtyOptions withTerm(std::string term) {
  PtyOptions o;
  o.term = std::move(term);
  return o;
}

// What the terminal was left with, "" when given back as it was: cursor
// visible, normal keypad, the shell's screen, colours reset.
std::string leftOver(const PtyTerminal& t) {
  const std::string& out = t.output();
  // True when the last `on` is followed by a later `off`, or when `on` was never sent. With `on`
  // at 10 and `off` at 900 it holds; another `on` at 950 makes it fail again, because only the
  // last of each counts.
  auto switchedOff = [&out](std::string_view on, std::string_view off) {
    const std::size_t set = out.rfind(on);
    return set == std::string::npos || (out.rfind(off) != std::string::npos && out.rfind(off) > set);
  };
  if (!t.cursorVisible()) return "cursor hidden";
  if (!switchedOff("\x1b[?1049h", "\x1b[?1049l")) return "alternate screen on";
  if (!switchedOff("\x1b[?1h", "\x1b[?1l")) return "application keypad on";
  // Underline (4) and block (2) are looked up separately, since a run may have used both; one
  // reset at the very end satisfies both.
  if (!switchedOff("\x1b[4 q", "\x1b[0 q") || !switchedOff("\x1b[2 q", "\x1b[0 q")) return "cursor shape not reset";
  // Walks through every escape sequence and keeps the parameters of the last one that ends in `m`.
  // ESC[39;49m gives "39;49"; ESC[20;10H stops at the H and ESC[?25h at the question mark, so
  // neither counts. Output without a single colour sequence leaves "none", which is reported as a
  // fault too.
  std::string lastSgr = "none";
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 2)) {
    const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && out[end] == 'm') lastSgr = out.substr(at + 2, end - at - 2);
  }
  // An empty parameter and 0 both reset all attributes; 39;49 selects the default foreground and
  // background.
  if (lastSgr != "" && lastSgr != "0" && lastSgr != "39;49") return "colours left as ESC[" + lastSgr + "m";
  if (t.screen().find_first_not_of(" \n") != std::string::npos) return "screen not cleared";
  return {};
}

// The probe, started and showing its pattern.
struct Probe {
  // A constructor cannot use ASSERT_TRUE, so the outcome is kept in `ready` and each test asserts
  // it before sending anything.
  explicit Probe(PtyOptions options = {}) : t(TRAVEX_TERMINAL_PROBE, std::move(options)) {
    ready = t.waitForText(14, 1, "Nero su grigio");
  }
  // Matches from the start of row 2, so `log` must list all keys since the probe started, not just
  // the latest. The blank after the last pair matters: without it "0,8" would already match
  // "0,80". Usable only while the list is at most 78 characters, as the probe then drops the
  // oldest keys.
  bool keysShown(const std::string& log) {
    return t.waitFor([&] { return t.row(2).rfind(log, 0) == 0; });
  }
  PtyTerminal t;
  bool ready = false;
};

struct TerminalKeys {
  const char* term;
  std::string bytes;
  const char* keys;  // as the probe lists them: "code,scan" each
};
// Names the case in failure messages; without it GoogleTest would dump the raw bytes of the
// struct.
void PrintTo(const TerminalKeys& c, std::ostream* out) { *out << c.term; }

// Each terminal's own bytes for the PC keys, as its users' keyboards send
// them, through the real tty and the backend's terminfo set-up.
const TerminalKeys terminalKeys[] = {
    {"xterm-256color", "\x1bOA\x1bOB\x1bOD\x1bOC\x1bOH\x1bOF\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
     "0,72 0,80 0,75 0,77 0,71 0,79 0,73 0,81 0,82 0,83 "},
    // (F4 would end the probe.)
    {"xterm", "\x1bOP\x1bOQ\x1bOR\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x7f\r\x1bOM",
     "0,59 0,60 0,61 0,64 0,65 0,66 0,67 0,68 8,8 13,13 13,13 "},
    {"tmux-256color", "\x1b[1~\x1b[4~\x1bOA\x1b[5~\x1b[6~\x1b[1;5A\xc3\xa0", "0,71 0,79 0,72 0,73 0,81 0,0 133,133 "},
    {"screen", "\x1b[1~\x1b[4~\x1bOP\x1b[20~\x08\n", "0,71 0,79 0,59 0,67 8,8 13,13 "},
    {"linux", "\x1b[[A\x1b[[E\x1b[17~\x1b[1~\x1b[4~\x1b[A\x1b[G", "0,59 0,63 0,64 0,71 0,79 0,72 0,0 "},
    {"rxvt-unicode-256color", "\x1b[7~\x1b[8~\x1b[11~\x1b[13~\x1b[2$", "0,71 0,79 0,59 0,61 0,0 "},
};

class BackendKeys : public ::testing::TestWithParam<TerminalKeys> {};

// The sequences are sent back to back in one call, so the decoder has to find where each ends. One
// it swallows without a PC equivalent is expected as 0,0.
TEST_P(BackendKeys, TerminalBytesArriveAsPcKeys) {
  Probe p(withTerm(GetParam().term));
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.send(GetParam().bytes);
  EXPECT_TRUE(p.keysShown(GetParam().keys)) << GetParam().term << "\n" << p.t.dump();
}

// GoogleTest allows only letters, digits and underscores in these names: xterm-256color becomes
// xterm_256color.
std::string termName(std::string term) {
  for (char& c : term) {
    if (c == '-') c = '_';
  }
  return term;
}

INSTANTIATE_TEST_SUITE_P(Terminals, BackendKeys, ::testing::ValuesIn(terminalKeys),
                         [](const auto& test) { return termName(test.param.term); });

TEST(Backend, EmulatorKeysInKeypadModeAndLoneEsc) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.sendKeys({"F1", "F10", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn"});
  ASSERT_TRUE(p.keysShown("0,59 0,68 0,72 0,80 0,75 0,77 0,71 0,79 0,73 0,81 ")) << p.t.dump();
  p.t.sendKeys({"Esc", "Esc", "Enter", "KpEnter", "Backspace"});
  p.t.type("à1");
  // Searched anywhere on the screen, not with keysShown: the first ten keys take 50 characters and
  // these seven 42, and 92 is over the probe's 78, so the oldest three have been dropped from the
  // front of row 2.
  EXPECT_TRUE(p.t.waitForScreenText("27,27 27,27 13,13 13,13 8,8 133,133 49,49 ")) << p.t.dump();
}

TEST(Backend, CellsShowAsCodePage437Characters) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  // The same grid as the probe's drawPattern, 32 codes to a row: code 177 is at row 4 + 5 = 9,
  // column 1 + 17 = 18.
  for (int code = 0; code < 256; ++code) {
    const int row = 4 + code / 32;
    const int column = 1 + code % 32;
    std::string expected;
    appendUtf8(expected, code == 0 ? U' ' : cp437ToUnicode(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(p.t.cell(row, column).text, expected) << "code " << code;
  }
  // Written out as literals because the loop takes its expectation from cp437ToUnicode, which the
  // backend uses as well: a wrong table entry would pass there. These are codes 177 to 179, the
  // next line's 24 to 27.
  EXPECT_EQ(p.t.text(9, 18, 20), "▒▓│");
  EXPECT_EQ(p.t.text(4, 25, 28), "↑↓→←");
}

// What a terminal makes of the PC colours: brightAsBold means foregrounds 8 to 15 appear as the
// base colour plus bold, otherwise as colours 8 to 15 of their own. With monochrome only the
// attributes are checked and brightAsBold is not read.
struct ColourCase {
  const char* term;
  bool brightAsBold;
  bool monochrome;
};
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.term; }

class BackendColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(BackendColours, AttributesShowAsPcColours) {
  Probe p(withTerm(GetParam().term));
  ASSERT_TRUE(p.ready) << p.t.dump();
  const ColourCase& c = GetParam();
  if (c.monochrome) {
    EXPECT_TRUE(p.t.cell(14, 1).reverse) << "black on light grey";
    EXPECT_TRUE(p.t.cell(14, 21).blink);
    EXPECT_TRUE(p.t.cell(13, 16).bold) << "white";
    return;
  }
  // PC order (blue 1, red 4, brown 6) against the terminal's (red 1, blue 4).
  const int ansiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // PC colour 9 has base 1, which is 4 here: expected as 12 where bright colours exist, as 4 with
  // bold otherwise.
  for (int fg = 0; fg < 16; ++fg) {
    testing::PtyCell cell = p.t.cell(13, 1 + fg);
    const int expected = ansiOfPc[fg & 7] + (fg >= 8 && !c.brightAsBold ? 8 : 0);
    EXPECT_EQ(cell.foreground, expected) << "PC colour " << fg;
    EXPECT_EQ(cell.background, 4) << "blue background, PC colour " << fg;
    EXPECT_EQ(cell.bold, c.brightAsBold && fg >= 8) << "PC colour " << fg;
  }
  for (int bg = 0; bg < 8; ++bg) EXPECT_EQ(p.t.cell(13, 21 + bg).background, ansiOfPc[bg]) << bg;
  // The probe draws this with background 15, yet plain light grey (7) without blink is expected;
  // blinking comes from the 16 in the foreground of the text at column 21.
  testing::PtyCell form = p.t.cell(14, 1);
  EXPECT_EQ(form.foreground, 0);
  EXPECT_EQ(form.background, 7);
  EXPECT_FALSE(form.blink);
  EXPECT_TRUE(p.t.cell(14, 21).blink);
  EXPECT_EQ(p.t.cell(20, 40).background, 4) << "the screen's colour";
}

INSTANTIATE_TEST_SUITE_P(Terminals, BackendColours,
                         ::testing::Values(ColourCase{"xterm-256color", false, false}, ColourCase{"xterm", true, false},
                                           ColourCase{"linux", true, false}, ColourCase{"vt100", false, true}),
                         [](const auto& test) { return termName(test.param.term); });

TEST(Backend, CursorPlacedShownHiddenAndShaped) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  // The backend writes the shape after the cells and the cursor position, so `ready` does not yet
  // imply it. Once it is seen, the visibility and position below have arrived too.
  ASSERT_TRUE(p.t.waitFor([&] { return p.t.cursorShape() == PtyCursorShape::underline; })) << p.t.dump();
  EXPECT_TRUE(p.t.cursorVisible());
  EXPECT_EQ(p.t.cursorRow(), 20);
  EXPECT_EQ(p.t.cursorColumn(), 10);
  p.t.sendKey("Ins");
  EXPECT_TRUE(p.t.waitFor([&] { return p.t.cursorShape() == PtyCursorShape::block; })) << "insert shape";
  p.t.sendKey("F2");
  EXPECT_TRUE(p.t.waitFor([&] { return !p.t.cursorVisible(); })) << "hidden";
  p.t.sendKey("F3");
  EXPECT_TRUE(p.t.waitFor([&] { return p.t.cursorVisible(); })) << "shown again";
  // Every key made the probe rewrite rows 1 and 2; the cursor must have been put back each time.
  EXPECT_EQ(p.t.cursorRow(), 20);
  EXPECT_EQ(p.t.cursorColumn(), 10);
}

TEST(Backend, LinuxConsoleShowsInsertAsTheBlockCursor) {
  // No DECSCUSR there: the terminal's normal cursor is the underline, its
  // "very visible" one the block.
  Probe p(withTerm("linux"));
  ASSERT_TRUE(p.ready) << p.t.dump();
  const std::size_t before = p.t.output().size();
  p.t.send("\x1b[2~");
  ASSERT_TRUE(p.keysShown("0,82 ")) << p.t.dump();
  // The cursor mode is sent after the cells, so the key can be listed before the bytes looked for
  // here have been read.
  p.t.pump();
  const std::string sent = p.t.output().substr(before);
  EXPECT_NE(sent.find("\x1b[?25h\x1b[?8c"), std::string::npos) << "block cursor";
  // Searches the output from the very start, since the overwrite shape would have been sent with
  // the first screen.
  EXPECT_EQ(p.t.output().find("\x1b[4 q"), std::string::npos) << "no DECSCUSR on the Linux console";
}

TEST(Backend, OnlyChangedCellsAreSent) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.pump();
  const std::size_t before = p.t.output().size();
  p.t.type("a");
  ASSERT_TRUE(p.keysShown("97,97 ")) << p.t.dump();
  p.t.pump();
  const std::string sent = p.t.output().substr(before);
  // The probe blanks and rewrites both rows in full, but the backend compares each cell with what
  // it last showed. About twenty characters differ, plus cursor movements; a full screen has 2000
  // cells.
  EXPECT_LT(sent.size(), 120u) << "two short rows changed, not the screen";
  EXPECT_EQ(sent.find("Nero"), std::string::npos);
}

TEST(Backend, TooSmallWindowShowsMessageDropsKeysAndComesBack) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  // Rows come first here, while the message gives the width first: 60 x 20.
  p.t.resize(20, 60);
  ASSERT_TRUE(p.t.waitForScreenText("Finestra troppo piccola: servono 80 x 25 caratteri")) << p.t.dump();
  EXPECT_TRUE(p.t.waitForScreenText("Allargare la finestra o premere Ctrl-C per uscire")) << p.t.dump();
  EXPECT_TRUE(p.t.waitForScreenText("(ora 60 x 20)")) << p.t.dump();
  // A dropped key leaves no trace on the screen to wait for; the count of 1 for the b at the end
  // is the proof.
  p.t.type("x");
  p.t.pump();
  p.t.resize(30, 100);
  ASSERT_TRUE(p.t.waitForText(14, 1, "Nero su grigio")) << p.t.dump();
  EXPECT_EQ(p.t.text(4, 18, 20), "◄↕‼");
  p.t.type("b");
  EXPECT_TRUE(p.t.waitForText(1, 1, "tasti 1: 98,98")) << "the x typed while too small is not delivered\n" << p.t.dump();
}

TEST(Backend, ProgramEndRestoresTheTerminal) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.sendKey("F4");
  EXPECT_EQ(p.t.waitExit(), 3);
  EXPECT_EQ(leftOver(p.t), "") << p.t.dump();
}

struct SignalCase {
  const char* name;
  int sig;
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class BackendSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(BackendSignals, RestoreRemoveUnfinishedFileAndExit) {
  // The process id and case name keep runs at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("travex-terminal-" + std::to_string(::getpid()) + "-" + GetParam().name);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "DISEGNO.DXF").string();
  PtyOptions o;
  o.args = {"--unfinished", file};
  Probe p(o);
  ASSERT_TRUE(p.ready) << p.t.dump();
  // Without this the later check that the file is gone would also pass if it had never been
  // created.
  ASSERT_TRUE(std::filesystem::exists(file));
  if (GetParam().sig == SIGINT) {
    p.t.send("\x03");  // Ctrl-C, as typed
  } else {
    p.t.signal(GetParam().sig);
  }
  // 130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP.
  EXPECT_EQ(p.t.waitExit(), 128 + GetParam().sig);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(leftOver(p.t), "") << p.t.dump();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, BackendSignals,
                         ::testing::Values(SignalCase{"ctrl_c", SIGINT}, SignalCase{"term", SIGTERM},
                                           SignalCase{"hup", SIGHUP}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Backend, TerminalClosingEndsTheProgram) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.hangUp();
  // The status of the hang-up signal, not the 1 that the backend gives when reading the keys
  // fails.
  EXPECT_EQ(p.t.waitExit(), 128 + SIGHUP);
}

TEST(Backend, BeepRingsTheBell) {
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.sendKeys({"F5", "F5"});
  EXPECT_TRUE(p.t.waitFor([&] { return p.t.bells() == 2; })) << p.t.bells();
}

TEST(Backend, CtrlSAndCtrlQAreKeysNotFlowControl) {
  // With the terminal's flow control on, Ctrl-S would stop the program's
  // output until Ctrl-Q, and neither would reach it.
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  p.t.send("\x13");
  p.t.type("a");
  // The a typed after Ctrl-S can only be listed if output still flows.
  ASSERT_TRUE(p.keysShown("19,19 97,97 ")) << "output goes on after Ctrl-S\n" << p.t.dump();
  p.t.send("\x11");
  EXPECT_TRUE(p.keysShown("19,19 97,97 17,17 ")) << p.t.dump();
}

TEST(Backend, KeysTypedAfterABeepAreNotHeldUpForTheTone) {
  // A hundred beeps in a row would take eleven seconds if each waited for
  // its tone; the keys already typed behind them come at once, and every
  // beep still rings the bell.
  Probe p;
  ASSERT_TRUE(p.ready) << p.t.dump();
  std::string burst;
  for (int i = 0; i < 100; ++i) burst += "\x1b[15~";  // F5: beep
  p.t.send(burst + "b");
  // Row 1 is used because 101 keys do not fit in row 2: a hundred beeps, then the b as key 101.
  EXPECT_TRUE(p.t.waitForText(1, 1, "tasti 101: 98,98")) << p.t.dump();
  EXPECT_TRUE(p.t.waitFor([&] { return p.t.bells() == 100; })) << p.t.bells();
}

TEST(Backend, NoTerminalIsAClearError) {
  const std::string command = std::string(TRAVEX_TERMINAL_PROBE) + " </dev/null >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // Status 1 is the probe's own answer to the backend's exception; a shell that could not find the
  // program would give 127.
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace travex::platform
