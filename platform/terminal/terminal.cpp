#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <optional>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/cp437.h"
#include "platform/program_end.h"
#include "platform/small_window.h"
#include "platform/stop_handling.h"
#include "platform/terminal/cell_look.h"
#include "platform/terminal/key_decoder.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace travex::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* terminalGoneMessage = "Terminale chiuso";

// What the stop handler needs to give the terminal back: plain data, set up
// before the handler is installed, read with async-signal-safe calls only.
struct SignalRestore {
  volatile std::sig_atomic_t active = 0;
  int outFd = 1;
  int inFd = 0;
  termios savedModes{};
  bool modesSaved = false;
  char reset[512] = {};
  std::size_t resetLength = 0;
};
SignalRestore signalRestore;

void restoreFromSignal() noexcept {
  if (!signalRestore.active) return;
  signalRestore.active = 0;
  ssize_t ignored = ::write(signalRestore.outFd, signalRestore.reset, signalRestore.resetLength);
  (void)ignored;
  if (signalRestore.modesSaved) ::tcsetattr(signalRestore.inFd, TCSANOW, &signalRestore.savedModes);
}

void appendCapability(std::string& out, const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s != nullptr && s != reinterpret_cast<char*>(-1)) out += s;
}

std::string capability(const char* name) {
  std::string s;
  appendCapability(s, name);
  return s;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Wide characters need a character-set locale; the numbers keep the "C"
// locale, so only LC_CTYPE is set.
void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The pipe that a window-size change writes to, so that a wait for keys
// wakes up; both ends non-blocking and closed on exec.
struct WakePipe {
  WakePipe() {
    if (::pipe(fd) != 0) throw std::runtime_error("impossibile preparare il terminale");
    for (int end : fd) {
      ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
      ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
  }
  ~WakePipe() {
    for (int end : fd) ::close(end);
  }
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;
  int fd[2] = {-1, -1};
};

struct ScreenDeleter {
  void operator()(SCREEN* screen) const { delscreen(screen); }
};

// Everything the backend holds between calls. The members are released in
// the reverse order: the ncurses screen, then the stop handler, then the pipe.
struct Backend {
  explicit Backend(Console& c) : cells(c) {}

  Console& cells;
  WakePipe wake;
  std::optional<StopHandling> stopHandling;
  std::unique_ptr<SCREEN, ScreenDeleter> screen;
  bool active = false;
  ColourDepth depth = ColourDepth::none;
  bool shapeBySequence = false;
  KeyDecoder decoder;
  Clock::time_point lastByte{};

  std::array<Cell, screenRows * screenColumns> shown{};
  std::uint64_t shownGeneration = 0;
  bool repaintAll = true;
  int rows = 0;
  int columns = 0;
  bool tooSmall = false;
  bool tooSmallShown = false;

  int cursorMode = -1;  // what curs_set last got
  CursorShape shownShape{-1, -1};

};

}  // namespace

struct TerminalConsole::State : Backend {
  using Backend::Backend;
};

namespace {

// The bytes that give the terminal back from the stop handler: normal
// colours, default cursor shape, cleared screen, visible cursor, normal
// keypad, the screen the shell had.
void prepareSignalReset(const Backend& s) {
  std::string reset;
  appendCapability(reset, "sgr0");
  appendCapability(reset, "op");
  if (s.shapeBySequence) reset += defaultShapeSequence;
  appendCapability(reset, "clear");
  appendCapability(reset, "cnorm");
  appendCapability(reset, "rmkx");
  appendCapability(reset, "rmcup");
  const std::size_t n = std::min(reset.size(), sizeof signalRestore.reset);
  std::memcpy(signalRestore.reset, reset.data(), n);
  signalRestore.resetLength = n;
}

std::vector<KeySequence> terminfoSequences() {
  std::vector<KeySequence> known;
  for (const TerminfoKey& k : terminfoKeys()) {
    std::string s = capability(k.capability);
    if (!s.empty()) known.push_back({s, k.key});
  }
  return known;
}

// Ctrl-S and Ctrl-Q arrive as keys (refused like any other) instead of
// stopping and starting the terminal's output, which would look like a
// program that hangs. ncurses keeps these modes as the program's own, so
// they come back after a suspension; the shell gets its own modes back at
// the end.
void noFlowControl() {
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

void setUpColours(Backend& s) {
  s.depth = ColourDepth::none;
  if (!has_colors() || start_color() == ERR) return;
  s.depth = colourDepth(true, COLORS, COLOR_PAIRS);
  if (s.depth == ColourDepth::eight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (const PairColours& p : colourPairs(s.depth)) init_pair(p.pair, p.foreground, p.background);
}

void checkSize(Backend& s) {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != s.rows || ws.ws_col != s.columns)) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (rows == s.rows && columns == s.columns) return;
  s.rows = rows;
  s.columns = columns;
  s.tooSmall = rows < screenRows || columns < screenColumns;
  s.tooSmallShown = false;
  s.repaintAll = true;
  clearok(curscr, TRUE);
}

void setCursorMode(Backend& s, int mode) {
  if (mode == s.cursorMode) return;
  curs_set(mode);
  s.cursorMode = mode;
}

// The message, word by word on as many lines as the width needs, and the
// present size on a line of its own.
void showTooSmall(Backend& s) {
  if (s.tooSmallShown) return;
  wattrset(stdscr, A_NORMAL);
  wbkgdset(stdscr, ' ');
  werase(stdscr);
  const std::vector<std::string> lines = tooSmallLines(s.columns, s.rows);
  for (std::size_t row = 0; row < lines.size(); ++row) mvaddstr(static_cast<int>(row), 0, lines[row].c_str());
  setCursorMode(s, 0);
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  s.tooSmallShown = true;
  s.repaintAll = true;
}

void drawCell(const Backend& s, int row, int column, Cell cell) {
  char32_t u = cp437ToUnicode(cell.ch);
  wchar_t text[2] = {static_cast<wchar_t>(u), L'\0'};
  CellLook look = cellLook(cell.attr, s.depth);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  if (look.dim) attrs |= A_DIM;
  cchar_t c;
  setcchar(&c, text, attrs, look.pair, nullptr);
  mvwadd_wch(stdscr, row - 1, column - 1, &c);
}

void presentCells(Backend& s) {
  const bool cellsChanged = s.repaintAll || s.cells.generation() != s.shownGeneration;
  s.shownGeneration = s.cells.generation();
  for (int r = 1; cellsChanged && r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      Cell cell = s.cells.cell(r, c);
      Cell& shown = s.shown[(r - 1) * screenColumns + (c - 1)];
      if (s.repaintAll || !(cell == shown)) {
        drawCell(s, r, c, cell);
        shown = cell;
      }
    }
  }
  s.repaintAll = false;

  const bool visible = s.cells.cursorVisible();
  const CursorShape shape = s.cells.cursorShape();
  const bool insertShape = shape.firstLine < overwriteCursor.firstLine;
  leaveok(stdscr, visible ? FALSE : TRUE);
  wmove(stdscr, s.cells.cursorRow() - 1, s.cells.cursorColumn() - 1);
  wnoutrefresh(stdscr);
  doupdate();
  // Without DECSCUSR the terminal's "very visible" cursor stands for the
  // insert shape (a block on the Linux console).
  setCursorMode(s, !visible ? 0 : (insertShape && !s.shapeBySequence) ? 2 : 1);
  if (s.shapeBySequence && shape != s.shownShape) {
    writeAll(STDOUT_FILENO, insertShape ? insertShapeSequence : overwriteShapeSequence);
    s.shownShape = shape;
  }
}

void drainWake(Backend& s) {
  char buffer[64];
  while (::read(s.wake.fd[0], buffer, sizeof buffer) > 0) {
  }
}

[[noreturn]] void terminalGone(TerminalConsole& console) {
  console.restore();
  throw ProgramEnd{1, terminalGoneMessage};
}

}  // namespace

TerminalConsole::TerminalConsole(Console& cells) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("serve un terminale: avviare il programma in una finestra di terminale");
  }
  state_ = std::make_unique<State>(cells);
  State& s = *state_;
  // From here on a failure gives the terminal back before the members go.
  struct RestoreUnlessDone {
    TerminalConsole& console;
    bool done = false;
    ~RestoreUnlessDone() {
      if (!done) console.restore();
    }
  } guard{*this};

  useUtf8Characters();
  signalRestore.modesSaved = ::tcgetattr(STDIN_FILENO, &signalRestore.savedModes) == 0;
  // Ours before ncurses starts, so that it keeps its hands off the signals.
  s.stopHandling.emplace(restoreFromSignal, s.wake.fd[1]);
  const char* termVariable = std::getenv("TERM");
  const std::string term = termVariable != nullptr && *termVariable != '\0' ? termVariable : "(vuoto)";
  use_tioctl(TRUE);  // the size comes from the terminal, not from LINES/COLUMNS
  s.screen.reset(newterm(nullptr, stdout, stdin));
  if (s.screen == nullptr) throw std::runtime_error("terminale sconosciuto o non adatto: TERM=" + term);
  s.active = true;
  set_term(s.screen.get());
  if (capability("cup").empty()) {
    throw std::runtime_error("il terminale non sa posizionare il cursore: TERM=" + term);
  }
  cbreak();  // Ctrl-C stays a signal and ends the program cleanly
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);  // the terminal sends the keys that terminfo names
  meta(stdscr, TRUE);
  noFlowControl();
  set_escdelay(static_cast<int>(escapeDelay.count()));
  setUpColours(s);
  cells.setMonochrome(s.depth == ColourDepth::none);
  s.shapeBySequence = takesCursorShapeSequence(term, !capability("Ss").empty());
  s.decoder = KeyDecoder(terminfoSequences());
  prepareSignalReset(s);
  signalRestore.active = 1;
  checkSize(s);
  guard.done = true;
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
  State& s = *state_;
  if (!s.active) return;
  s.active = false;
  signalRestore.active = 0;
  wattrset(stdscr, A_NORMAL);
  wbkgdset(stdscr, ' ');
  werase(stdscr);
  leaveok(stdscr, FALSE);
  wmove(stdscr, 0, 0);
  wnoutrefresh(stdscr);
  doupdate();
  curs_set(1);
  endwin();
  if (s.shapeBySequence) writeAll(STDOUT_FILENO, defaultShapeSequence);
}

void TerminalConsole::present() {
  State& s = *state_;
  if (!s.active) return;
  if (s.tooSmall) {
    showTooSmall(s);
    return;
  }
  presentCells(s);
}

namespace {

// Waits for input or a window change, at most `timeout` (negative: no
// limit). Returns false when the terminal is gone.
bool waitForInput(Backend& s, int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.wake.fd[0], POLLIN, 0}};
  int n = ::poll(fds, 2, timeoutMs);
  if (n < 0) return true;  // a signal: the caller looks again
  // The keys first: those typed while the window was too small are dropped
  // even when the window has grown since.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) {
      if (!s.tooSmall) s.decoder.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      s.lastByte = Clock::now();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
  if (fds[1].revents & POLLIN) {
    drainWake(s);
    checkSize(s);
  }
  return true;
}

std::optional<Key> nextKey(Backend& s) {
  auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - s.lastByte);
  return s.decoder.next(since);
}

int escapeWaitMs(const Backend& s) {
  auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - s.lastByte);
  auto left = escapeDelay - since;
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// A window-size change seen while waiting for keys shows the message or
// the screen again; otherwise the display is the caller's business.
void TerminalConsole::showAgainIfResized() {
  const State& s = *state_;
  if (s.tooSmall ? !s.tooSmallShown : s.repaintAll) present();
}

Key TerminalConsole::waitKey() {
  State& s = *state_;
  if (!s.active) throw ProgramEnd{1, terminalGoneMessage};
  for (;;) {
    showAgainIfResized();
    if (std::optional<Key> key = nextKey(s)) {
      if (!s.tooSmall) return *key;
      continue;  // keys typed while the screen cannot be seen are dropped
    }
    if (!waitForInput(s, s.decoder.pending() ? escapeWaitMs(s) : -1)) terminalGone(*this);
  }
}

std::optional<Key> TerminalConsole::pollKey() {
  State& s = *state_;
  if (!s.active) throw ProgramEnd{1, terminalGoneMessage};
  if (!waitForInput(s, 0)) terminalGone(*this);
  for (;;) {
    showAgainIfResized();
    if (std::optional<Key> key = nextKey(s)) {
      if (!s.tooSmall) return key;
      continue;
    }
    // Only the rest of a key sequence already begun is waited for.
    if (!s.decoder.pending()) return std::nullopt;
    if (!waitForInput(s, escapeWaitMs(s))) terminalGone(*this);
  }
}

void TerminalConsole::beep() {
  State& s = *state_;
  const auto toneEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(warningToneSeconds));
  if (!s.active) {
    std::this_thread::sleep_for(toneEnd - Clock::now());
    return;
  }
  ::beep();
  // The tone lasts its two ticks, but keys typed after the refused one are
  // not held up for it: the wait ends as soon as input is there, so that a
  // burst of refused keys costs one bell each and no time.
  while (!s.decoder.pending()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(toneEnd - Clock::now());
    if (left.count() <= 0) return;
    if (!waitForInput(s, static_cast<int>(left.count()))) return;  // the next wait for a key reports it
  }
}

std::unique_ptr<HostConsole> openHostConsole(Console& cells) { return std::make_unique<TerminalConsole>(cells); }

}  // namespace travex::platform
