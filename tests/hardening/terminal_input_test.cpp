// What a real terminal may send, end to end: random bytes (whole and cut
// escape sequences, UTF-8, control codes) into the running program, which
// must go on, still end with Esc and give the terminal back.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "tests/hardening/test_files.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/temp_dir.h"

namespace travex::hardening {
namespace {

using testing::PtyOptions;
using testing::PtyTerminal;

bool openingShown(PtyTerminal& t) {
  t.waitFor([&t] { return t.text(10, 5, 55) == openingQuestion || !t.running(); });
  return t.text(10, 5, 55) == openingQuestion;
}

// Bytes a terminal could send, none of which the terminal itself acts on
// (Ctrl-C, Ctrl-Z, Ctrl-\ signal; Ctrl-S, Ctrl-Q and Ctrl-O steer output).
std::string randomInput(std::mt19937& rng, std::size_t count) {
  static constexpr std::array<std::string_view, 16> sequences{
      "\x1b[A",  "\x1b[B",  "\x1b[C", "\x1b[D",   "\x1b[5~", "\x1b[6~", "\x1bOP", "\x1b[15~",
      "\x1b[2~", "\x1b[3~", "\x1b[H", "\x1b[F",   "\x1b[",   "\x1bO",   "\x1b[1;5", "\xc3\xa0"};
  std::string out;
  while (out.size() < count) {
    std::uint32_t r = rng();
    switch (r % 8) {
      case 0:
      case 1:
        out += sequences[(r >> 8) % sequences.size()];
        break;
      case 2:
        out += static_cast<char>('0' + (r >> 8) % 10);
        break;
      case 3:
        out += "\r";
        break;
      default: {
        auto c = static_cast<unsigned char>(r >> 8);
        if (c == 0x03 || c == 0x1a || c == 0x1c || c == 0x11 || c == 0x13 || c == 0x0f || c == 0x1b) c = 'S';
        out += static_cast<char>(c);
      }
    }
  }
  return out;
}

// Until the program has written nothing for a while (every refused key
// sounds the tone for its full length, 0.11 s) or has ended.
void waitQuiet(PtyTerminal& t) {
  for (int quiet = 0, waited = 0; quiet < 8 && waited < 300 && t.running(); ++waited) {
    std::size_t before = t.output().size();
    t.settle(PtyTerminal::Duration{50});
    quiet = t.output().size() == before ? quiet + 1 : 0;
  }
}

// Ends the program from the state it shows: closes the help window, leaves
// the continue prompt, or empties the field, answers S and presses Esc.
void closeProgram(PtyTerminal& t) {
  for (int round = 0; round < 10 && t.running(); ++round) {
    if (t.text(4, 37, 42) == " Help ") {
      t.sendKey("F1");
    } else if (t.screen().find("per continuare") != std::string::npos) {
      t.sendKey("Enter");
    } else {
      t.sendKey("Home");
      for (int i = 0; i < 40; ++i) t.sendKey("Del");
      t.type("S");
      t.sendKey("Esc");
    }
    waitQuiet(t);
  }
}

TEST(TerminalInput, RandomBytesLeaveTheProgramWorking) {
  testing::TempDir folder;
  PtyOptions options;
  options.workingDirectory = folder.path().string();
  {
    const char* binary = TRAVEX_DXF_BINARY;  // the editions share the terminal and the screens
    PtyTerminal t(binary, options);
    if (!openingShown(t)) FAIL() << "no opening screen\n" << t.dump();
    // The bytes are few: each refused key holds the program for the tone.
    std::mt19937 rng(7);
    for (int chunk = 0; chunk < 3 && t.running(); ++chunk) {
      t.send(randomInput(rng, 15));
      t.pump(PtyTerminal::Duration{5});
    }
    waitQuiet(t);
    closeProgram(t);
    int status = t.waitExit();
    EXPECT_EQ(status, 0) << binary << "\n" << t.dump();
    EXPECT_TRUE(t.cursorVisible()) << t.dump();
  }
}

TEST(TerminalInput, RandomResizesWhileTypingLeaveTheScreenWhole) {
  testing::TempDir folder;
  PtyOptions options;
  options.workingDirectory = folder.path().string();
  PtyTerminal t(TRAVEX_DXB_BINARY, options);
  if (!openingShown(t)) FAIL() << "no opening screen\n" << t.dump();
  t.type("S");
  t.sendKey("Enter");
  // The name field taken before the first resize: keys not yet read when
  // the window is too small are dropped, the answer among them.
  ASSERT_TRUE(t.waitFor([&t] { return t.cursorRow() == 12; })) << t.dump();
  std::mt19937 rng(11);
  std::string typed;
  for (int k = 0; k < 20 && t.running(); ++k) {
    // Sizes from too small to larger than the screen, some of them twice.
    t.resize(20 + static_cast<int>(rng() % 20), 60 + static_cast<int>(rng() % 60));
    char letter = static_cast<char>('A' + k);
    t.type(std::string(1, letter));
    typed += letter;
    t.pump(PtyTerminal::Duration{10});
  }
  t.resize(25, 80);
  ASSERT_TRUE(t.waitForText(10, 5, openingQuestion)) << t.dump();
  // One letter more, once the screen is whole again: a slow machine may
  // read every key of the loop only while the window is too small.
  t.type("U");
  typed += 'U';
  // The repaint may still be on its way: wait for the last letter in the
  // field's row.
  ASSERT_TRUE(t.waitFor([&] {
    const std::string row = t.text(12, 47, 79);
    return row.find("\u2592") != std::string::npos && row.find('U') != std::string::npos;
  })) << t.dump();
  // Keys typed while the window was too small are dropped; the rest stand
  // in the field in order, and nothing else does.
  std::string field = t.text(12, 47, 79);
  std::string shown = field.substr(0, field.find("\u2592"));
  std::size_t at = 0;
  bool inOrder = true;
  for (char c : shown) {
    std::size_t found = typed.find(c, at);
    inOrder = inOrder && found != std::string::npos;
    at = found + 1;
  }
  EXPECT_TRUE(inOrder && !shown.empty()) << "typed " << typed << ", the field shows " << shown;
  t.sendKey("Esc");
  EXPECT_EQ(t.waitExit(), 0) << t.dump();
  EXPECT_TRUE(t.cursorVisible());
}

}  // namespace
}  // namespace travex::hardening
