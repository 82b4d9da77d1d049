// End-to-end harness: a program run in a pseudo-terminal whose output is
// shown by a real terminal emulator (libvterm), so that a test reads the
// screen as the user would see it and types keys as a terminal sends them.
//
//   PtyTerminal t(TRAVEX_DXF_BINARY);
//   ASSERT_TRUE(t.waitForText(10, 5, " Vuoi utilizzare dati registrati in un file [S/N]: ")) << t.dump();
//   EXPECT_EQ(t.cell(1, 1).background, 4);  // ANSI 4: the PC's blue
//   t.type("N");
//   t.sendKey("Enter");
//   EXPECT_TRUE(t.waitFor([&t] { return t.cursorRow() == 14; }));  // the second question
//   t.sendKey("Esc");
//   EXPECT_EQ(t.waitExit(), 0);
//
// Rows and columns count from 1, as on the console. Every wait is bounded
// (ten seconds by default); nothing here can hang a test.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include <vterm.h>

namespace travex::testing {

struct PtyOptions {
  std::vector<std::string> args;       // after the program's name
  std::string workingDirectory;        // empty: the test's own
  std::string term = "xterm-256color";  // TERM of the program
  // "NAME=value" entries added to (or replacing in) the test's environment;
  // LINES and COLUMNS are always removed.
  std::vector<std::string> environment;
  int rows = 25;
  int columns = 80;
};

// One cell as the emulator shows it. Colours are the terminal's colour
// numbers (ANSI order: 4 is blue, 7 light grey), -1 the default colour.
struct PtyCell {
  std::string text;  // UTF-8, " " for an empty cell
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

// The emulator's cursor shapes (DECSCUSR): 1 block, 2 underline, 3 bar.
enum class PtyCursorShape { block = 1, underline = 2, bar = 3 };

class PtyTerminal {
 public:
  using Duration = std::chrono::milliseconds;
  // Long enough for a loaded machine running the sanitizers; a wait that
  // succeeds returns at once.
  static constexpr Duration defaultTimeout{10000};

  // Starts the program; throws std::runtime_error when it cannot.
  explicit PtyTerminal(const std::string& program, PtyOptions options = {});
  ~PtyTerminal();  // kills the program if it still runs
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Raw bytes to the program, as if typed.
  void send(std::string_view bytes);
  // UTF-8 text typed character by character through the emulator.
  void type(std::string_view utf8);
  // Named keys as the emulator sends them in the program's keypad mode:
  // F1..F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Esc,
  // Enter, Backspace, Tab. After Esc the harness lets the program's escape
  // delay pass, so that the next key is not taken as part of a sequence.
  // An unknown name throws std::invalid_argument.
  void sendKey(std::string_view name);
  void sendKeys(std::initializer_list<std::string_view> names);

  // The screen as shown now (call pump or a wait first to take in output).
  std::string row(int row) const;                        // the whole row, UTF-8
  std::string text(int row, int first, int last) const;  // columns first..last
  std::string screen() const;                            // all rows, '\n' between
  PtyCell cell(int row, int column) const;
  int cursorRow() const;
  int cursorColumn() const;
  bool cursorVisible() const { return cursorVisible_; }
  PtyCursorShape cursorShape() const { return static_cast<PtyCursorShape>(cursorShape_); }
  int bells() const { return bells_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Every byte the program has written so far.
  const std::string& output() const { return output_; }

  // Takes in the program's output for up to `wait`, returning early once
  // nothing more has come for 20 ms.
  void pump(Duration wait = Duration{200});
  // Takes in the program's output for the whole of `wait`.
  void settle(Duration wait);
  // Pumps until the predicate holds or the time is up; true when it held.
  bool waitFor(const std::function<bool()>& predicate, Duration timeout = defaultTimeout);
  // Until `text` stands at (row, column).
  bool waitForText(int row, int column, std::string_view text, Duration timeout = defaultTimeout);
  // Until `text` stands anywhere on the screen.
  bool waitForScreenText(std::string_view text, Duration timeout = defaultTimeout);
  // Until the program has ended: its exit status, 128 + signal when a
  // signal ended it, -1 when it still runs after the timeout.
  int waitExit(Duration timeout = defaultTimeout);
  bool running();
  // Whether the terminal's line discipline still echoes typed keys: a
  // program that has taken the terminal over has switched echo off.
  bool echoing() const;

  // A new window size: the emulator's and the pseudo-terminal's (the
  // program gets SIGWINCH).
  void resize(int rows, int columns);
  // Sends a signal to the program.
  void signal(int sig);
  // Closes the terminal under the program, as when its window is closed.
  void hangUp();

  // The screen for a failure message: a ruler, one numbered row per line,
  // the cursor's cell marked with a bracket pair, then cursor and size.
  std::string dump() const;

 private:
  static void onOutput(const char* bytes, std::size_t length, void* user);
  static int onTermProp(VTermProp prop, VTermValue* value, void* user);
  static int onBell(void* user);
  void writeToProgram(std::string_view bytes);
  bool readAvailable(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  int exitStatus_ = -1;
  int rows_;
  int columns_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursorVisible_ = true;
  int cursorShape_ = 1;
  int bells_ = 0;
  std::string output_;
};

}  // namespace travex::testing
