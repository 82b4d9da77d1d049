// Signals and terminal faults, end to end: the real programs in a
// pseudo-terminal shown by libvterm. SIGTERM, SIGHUP and SIGINT while the
// user types and while a drawing is written, SIGKILL while a drawing is
// written; the terminal closing under the
// program; a window too small and one resized while a field is edited;
// Ctrl-Z and fg in a shell.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <ostream>
#include <vector>

#include "tests/hardening/test_files.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/temp_dir.h"

namespace travex::hardening {
namespace {


using testing::PtyOptions;
using testing::PtyTerminal;

// What is wrong with the terminal the program left behind, or "": the
// cursor hidden, the alternate screen or the application keypad still on,
// or colours still set by the last SGR sequence.
std::string restoreFault(const PtyTerminal& t) {
  if (!t.cursorVisible()) return "the cursor is still hidden";
  const std::string& out = t.output();
  auto after = [&out](std::string_view on, std::string_view off) {
    std::size_t set = out.rfind(on);
    return set == std::string::npos || (out.rfind(off) != std::string::npos && out.rfind(off) > set);
  };
  if (!after("\x1b[?1049h", "\x1b[?1049l")) return "the alternate screen is still on";
  if (!after("\x1b[?1h", "\x1b[?1l")) return "the application keypad is still on";
  std::string lastSgr;
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 2)) {
    std::size_t end = out.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", at + 2);
    if (end == std::string::npos) break;
    if (out[end] == 'm') lastSgr = out.substr(at + 2, end - at - 2);
  }
  if (lastSgr != "" && lastSgr != "0" && lastSgr != "39;49" && lastSgr != "39" && lastSgr != "49")
    return "the last colour sequence is ESC[" + lastSgr + "m, not a reset";
  return {};
}

// A program started in a fresh folder and shown up to its opening screen.
class Program : public ::testing::Test {
 protected:
  // False (with the test failed) when the opening screen does not come.
  bool start(const char* binary, PtyOptions options = {}) {
    options.workingDirectory = folder_.path().string();
    terminal_ = std::make_unique<PtyTerminal>(binary, options);
    if (options.rows < 25 || options.columns < 80) return true;
    auto& term = *terminal_;
    term.waitFor([&term] { return term.text(10, 5, 55) == openingQuestion || !term.running(); });
    if (term.text(10, 5, 55) == openingQuestion) return true;
    terminal_->waitExit();
    ADD_FAILURE() << "no opening screen\n" << terminal_->dump();
    return false;
  }

  // Ends it with `sig` (SIGINT as Ctrl-C typed at the keyboard) and checks
  // that it ended at once and gave the terminal back.
  void endWith(int sig) {
    if (sig == SIGINT)
      terminal_->send("\x03");
    else
      terminal_->signal(sig);
    int status = terminal_->waitExit();
    EXPECT_NE(status, -1) << "the program did not end\n" << terminal_->dump();
    EXPECT_EQ(status, 128 + sig);
    EXPECT_EQ(restoreFault(*terminal_), "") << terminal_->dump();
  }

  PtyTerminal& t() { return *terminal_; }

  testing::TempDir folder_;
  std::unique_ptr<PtyTerminal> terminal_;
};

#define START_OR_RETURN(...)         \
  do {                              \
    if (!start(__VA_ARGS__)) return; \
  } while (0)

struct SignalCase {
  const char* name;
  int sig;
  const char* binary = TRAVEX_DXF_BINARY;
  const char* drawing = "GRANDE.DXF";
  bool oldDrawing = true;  // a drawing of the name is there before the run
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class Signals : public Program, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Signals, WhileTypingTheTerminalIsGivenBack) {
  START_OR_RETURN(GetParam().binary);
  t().type("S");
  t().sendKey("Enter");
  t().type("PON");
  ASSERT_TRUE(t().waitForText(12, 47, "PON")) << t().dump();
  endWith(GetParam().sig);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, Signals,
                         ::testing::Values(SignalCase{"term", SIGTERM}, SignalCase{"hup", SIGHUP},
                                           SignalCase{"int", SIGINT},
                                           SignalCase{"dxb_term", SIGTERM, TRAVEX_DXB_BINARY, "GRANDE.DXB"}),
                         [](const auto& test) { return std::string(test.param.name); });

class SignalsWhileDrawing : public Program, public ::testing::WithParamInterface<SignalCase> {
 protected:
  // The temporaries of replacements left in the folder.
  std::vector<std::filesystem::path> temporaries() const {
    std::vector<std::filesystem::path> found;
    for (const std::string& name : folder_.temporaries()) found.push_back(folder_.path() / name);
    return found;
  }
  // The bytes of the drawing being written, so far.
  std::uintmax_t bytesBeingWritten() const {
    std::uintmax_t most = 0;
    for (const auto& path : temporaries()) {
      std::error_code ignored;
      const std::uintmax_t size = std::filesystem::file_size(path, ignored);
      if (!ignored && size > most) most = size;
    }
    return most;
  }
};

// The drawing is written beside its final name and put there only when
// whole: a signal, even SIGKILL, leaves the old drawing byte for byte as it
// was, and never a part of a drawing under the final name.
TEST_P(SignalsWhileDrawing, TheOldDrawingStaysAsItWas) {
  // About nine million segments: long enough to be stopped while it runs.
  const char* lengths[] = {"60"};
  folder_.write("GRANDE.cad", recordedBeamFile(largestBeam(lengths)));
  const std::string oldBytes = std::string("an old drawing\r\n\0\xff", 18);
  if (GetParam().oldDrawing) folder_.write(GetParam().drawing, oldBytes);
  START_OR_RETURN(GetParam().binary);
  // Read GRANDE, record nothing, then PgDn through every screen and page.
  t().type("S");
  t().sendKey("Enter");
  t().type("GRANDE");
  t().sendKey("Enter");
  t().type("N");
  t().sendKeys({"Enter", "PgDn"});
  ASSERT_TRUE(t().waitForScreenText("Inserisci il  numero")) << t().dump();
  t().sendKeys({"PgDn", "PgDn"});
  for (int condition = 1; condition <= maxConditions; ++condition) t().sendKey("PgDn");
  ASSERT_TRUE(t().waitForScreenText("Scala Momento")) << t().dump();
  t().sendKey("PgDn");
  // The signal comes once the drawing has its first megabyte.
  auto started = [this] { return bytesBeingWritten() > (1u << 20); };
  for (int wait = 0; wait < 2000 && !started(); ++wait) t().pump(PtyTerminal::Duration{2});
  ASSERT_TRUE(started()) << t().dump();
  if (GetParam().sig == SIGKILL) {
    t().signal(SIGKILL);
    EXPECT_EQ(t().waitExit(), 128 + SIGKILL);
  } else {
    endWith(GetParam().sig);
  }
  ASSERT_FALSE(t().screen().find("Tempo Di Elaborazione") != std::string::npos)
      << "the drawing was finished before the signal came";
  const std::filesystem::path drawing = folder_.path() / GetParam().drawing;
  if (GetParam().oldDrawing) {
    EXPECT_EQ(folder_.read(GetParam().drawing), oldBytes);
  } else {
    EXPECT_FALSE(std::filesystem::exists(drawing));
  }
  // A signal that can be caught removes the unfinished temporary; one left
  // by SIGKILL is never taken for the drawing.
  EXPECT_EQ(temporaries().size(), GetParam().sig == SIGKILL ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EndingSignals, SignalsWhileDrawing,
    ::testing::Values(SignalCase{"term", SIGTERM}, SignalCase{"hup", SIGHUP, TRAVEX_DXF_BINARY, "GRANDE.DXF", false},
                      SignalCase{"int", SIGINT}, SignalCase{"dxb_term", SIGTERM, TRAVEX_DXB_BINARY, "GRANDE.DXB"},
                      SignalCase{"dxb_int_none_before", SIGINT, TRAVEX_DXB_BINARY, "GRANDE.DXB", false},
                      SignalCase{"kill", SIGKILL},
                      SignalCase{"dxb_kill", SIGKILL, TRAVEX_DXB_BINARY, "GRANDE.DXB"}),
    [](const auto& test) { return std::string(test.param.name); });

class TerminalFaults : public Program {};

TEST_F(TerminalFaults, TerminalClosingEndsTheProgram) {
  START_OR_RETURN(TRAVEX_DXB_BINARY);
  t().type("N");
  t().hangUp();
  EXPECT_NE(t().waitExit(), -1) << "the program still runs without its terminal";
}

TEST_F(TerminalFaults, SmallWindowGetsTheMessageAndTheScreenComesBackWhenItGrows) {
  PtyOptions small;
  small.rows = 24;
  small.columns = 79;
  START_OR_RETURN(TRAVEX_DXF_BINARY, small);
  auto shown = [this] { return t().screen().find("80 x 25") != std::string::npos; };
  t().waitFor([&] { return shown() || !t().running(); });
  if (!shown()) FAIL() << "no message in a window of 79 x 24\n" << t().dump();
  t().resize(25, 80);
  EXPECT_TRUE(t().waitForText(10, 5, openingQuestion)) << t().dump();
  t().sendKey("Esc");
  EXPECT_NE(t().waitExit(), -1);
}

TEST_F(TerminalFaults, ResizeWhileEditingKeepsTheFieldText) {
  START_OR_RETURN(TRAVEX_DXB_BINARY);
  t().type("S");
  t().sendKey("Enter");
  t().type("ABC");
  ASSERT_TRUE(t().waitForText(12, 47, "ABC")) << t().dump();
  t().resize(30, 100);
  t().settle(PtyTerminal::Duration{150});
  t().resize(25, 80);
  ASSERT_TRUE(t().waitForText(10, 5, openingQuestion)) << t().dump();
  EXPECT_EQ(t().text(12, 47, 49), "ABC") << t().dump();
  // Typing goes on where it stood.
  t().type("D");
  EXPECT_TRUE(t().waitForText(12, 47, "ABCD")) << t().dump();
  EXPECT_EQ(t().cursorRow(), 12);
  EXPECT_EQ(t().cursorColumn(), 51);
  t().sendKey("Esc");
  EXPECT_NE(t().waitExit(), -1);
}

// Ctrl-Z needs a shell with job control: the program stopped from its own
// session would be an orphan, which the terminal does not stop.
TEST(JobControl, CtrlZGivesTheTerminalToTheShellAndFgBringsTheScreenBack) {
  if (!std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash for job control";
  testing::TempDir folder;
  PtyOptions shell;
  shell.args = {"--norc", "--noprofile", "-i"};
  shell.environment = {"PS1=$ ", "HISTFILE=/dev/null"};  // no history written anywhere
  shell.workingDirectory = folder.path().string();
  PtyTerminal t("/bin/bash", shell);
  ASSERT_TRUE(t.waitForScreenText("$ ")) << t.dump();
  t.type(std::string("'") + TRAVEX_DXF_BINARY + "'\r");
  ASSERT_TRUE(t.waitForText(10, 5, openingQuestion)) << t.dump();
  t.type("S");
  t.sendKey("Enter");
  t.type("PONTE");
  ASSERT_TRUE(t.waitForText(12, 47, "PONTE")) << t.dump();
  // ncurses ignores SIGTSTP while it updates the screen, so a Ctrl-Z that
  // arrives during an update is lost, as it would be for a user, who presses
  // it again: so does the test, a few times at most.
  bool stopped = false;
  for (int press = 0; press < 5 && !stopped; ++press) {
    t.send("\x1a");  // Ctrl-Z
    stopped = t.waitForScreenText("Stopped", std::chrono::seconds(2));
  }
  ASSERT_TRUE(stopped) << t.dump();
  EXPECT_EQ(restoreFault(t), "") << t.dump();
  t.type("fg\r");
  EXPECT_TRUE(t.waitForText(10, 5, openingQuestion)) << t.dump();
  EXPECT_TRUE(t.waitForText(12, 47, "PONTE")) << "the name typed before the stop is lost\n" << t.dump();
  t.type("1");
  EXPECT_TRUE(t.waitForText(12, 47, "PONTE1")) << t.dump();
  t.sendKey("Esc");
  ASSERT_TRUE(t.waitForScreenText("$ ")) << t.dump();
  t.type("exit\r");
  EXPECT_EQ(t.waitExit(), 0);
}

}  // namespace
}  // namespace travex::hardening
