/*
 * Runs a program on the far side of a pseudo-terminal and lets a libvterm emulator draw what it
 * writes. Output goes through readAvailable, which appends it to output_ and feeds the emulator.
 * Keys go the other way: libvterm encodes them and hands the bytes to onOutput, which writes them
 * to master_. There is no reader thread, so new output reaches the screen only when some call runs
 * readAvailable. Callers count rows and columns from 1 and libvterm from 0, so the cell and cursor
 * readers convert.
 */
#include "tests/support/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace travex::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Time for the program to decide that an Esc is the Esc key: its escape
// delay and some margin.
constexpr std::chrono::milliseconds escSettle{80};

// The value's range picks one to four bytes, each after the first carrying six bits. U+2592 takes
// the three-byte branch and becomes E2 96 92.
void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Expects well-formed UTF-8: the lead byte alone decides the length. For C3 A0, C3 gives n = 2 and
// the bits 3, then A0 adds 0x20, which makes 0xE0.
std::vector<std::uint32_t> decodeUtf8(std::string_view s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::uint32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    // The size check keeps a sequence cut short at the end from reading past the view.
    for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

int colourIndex(const VTermColor& colour, bool foreground) {
  // Must come first: libvterm marks a default colour with a flag on top of an ordinary indexed or
  // RGB value, which the next test could take for a chosen colour.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;  // a direct RGB colour: no number
}

const std::map<std::string_view, VTermKey>& namedKeys() {
  static const std::map<std::string_view, VTermKey> keys{
      {"Up", VTERM_KEY_UP},       {"Down", VTERM_KEY_DOWN},         {"Left", VTERM_KEY_LEFT},
      {"Right", VTERM_KEY_RIGHT}, {"Home", VTERM_KEY_HOME},         {"End", VTERM_KEY_END},
      {"PgUp", VTERM_KEY_PAGEUP}, {"PgDn", VTERM_KEY_PAGEDOWN},     {"Ins", VTERM_KEY_INS},
      {"Del", VTERM_KEY_DEL},     {"Esc", VTERM_KEY_ESCAPE},        {"Enter", VTERM_KEY_ENTER},
      {"Backspace", VTERM_KEY_BACKSPACE}, {"Tab", VTERM_KEY_TAB},   {"KpEnter", VTERM_KEY_KP_ENTER},
  };
  return keys;
}

}  // namespace

PtyTerminal::PtyTerminal(const std::string& program, PtyOptions options)
    : rows_(options.rows), columns_(options.columns) {
  // Everything the child needs is prepared before the fork.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    // Without LINES and COLUMNS in its environment, the program has to take its size from the
    // pseudo-terminal, which resize can change.
    if (name == "LINES" || name == "COLUMNS" || name == "TERM") continue;
    bool replaced = std::any_of(options.environment.begin(), options.environment.end(),
                                [&](const std::string& o) { return o.substr(0, o.find('=')) == name; });
    if (!replaced) env.push_back(entry);
  }
  env.push_back("TERM=" + options.term);
  for (const std::string& e : options.environment) env.push_back(e);
  // These pointers point into the strings of env, so env must not change from here until execve.
  // The same holds for args and argv.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{program};
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &PtyTerminal::onOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps the pointer to this table, not a copy. The callbacks left null
  // are simply not called.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &PtyTerminal::onTermProp;
    c.bell = &PtyTerminal::onBell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  // Handing the size to forkpty makes it right from the program's first query, with no resize to
  // wait for.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) {
    // The destructor does not run when a constructor throws, so the emulator is freed here.
    vterm_free(vt_);
    throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  }
  if (pid_ == 0) {
    // The program starts as from a shell, whatever the test process blocks
    // or ignores.
    sigset_t none;
    // A signal mask and ignored signals survive execve, so both are put back by hand.
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU}) {
      ::signal(sig, SIG_DFL);
    }
    // The child can report a failure only by its exit status: 126 when the folder cannot be
    // entered, 127 when execve fails. The test sees it through waitExit.
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyTerminal::~PtyTerminal() {
  // Once running has collected the exit status, the pid may belong to another process, so it is
  // neither killed nor waited for again.
  if (pid_ > 0 && exitStatus_ < 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) ::close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

// Besides typed keys, the emulator's own replies to the program's queries take this path.
void PtyTerminal::onOutput(const char* bytes, std::size_t length, void* user) {
  static_cast<PtyTerminal*>(user)->writeToProgram(std::string_view(bytes, length));
}

int PtyTerminal::onTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<PtyTerminal*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = value->number;
  return 1;
}

int PtyTerminal::onBell(void* user) {
  ++static_cast<PtyTerminal*>(user)->bells_;
  return 1;
}

// Writes piece by piece, as the master is non-blocking and may accept only part. Gives up silently
// after defaultTimeout or on any other error, so a program that has gone does not fail the call.
void PtyTerminal::writeToProgram(std::string_view bytes) {
  const auto deadline = Clock::now() + defaultTimeout;
  while (master_ >= 0 && !bytes.empty() && Clock::now() < deadline) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      readAvailable(5);  // the program may be waiting for us to read
    } else {
      return;
    }
  }
}

// Waits up to timeoutMs for the first output, then drains all that is there; true when at least
// one byte came. With 0 it only looks. After hangUp it still sleeps the time, which keeps the
// waiting loops paced.
bool PtyTerminal::readAvailable(int timeoutMs) {
  if (master_ < 0) {
    if (timeoutMs > 0) std::this_thread::sleep_for(Duration{timeoutMs});
    return false;
  }
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char buffer[4096];
  bool any = false;
  for (;;) {
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;  // EAGAIN, or EIO once the program has gone
    output_.append(buffer, static_cast<std::size_t>(n));
    vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
    any = true;
  }
  // After the program has gone the master reports a hang-up at once: wait
  // out the time anyway, so that the callers' loops do not spin.
  if (!any && timeoutMs > 0) std::this_thread::sleep_for(Duration{timeoutMs});
  return any;
}

void PtyTerminal::pump(Duration wait) {
  const auto deadline = Clock::now() + wait;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<Duration>(deadline - now).count();
    // A slice without output ends the pump. The lower bound of 1 matters when less than a
    // millisecond is left: that truncates to 0, and poll would return at once.
    if (!readAvailable(static_cast<int>(std::clamp<long long>(left, 1, 20)))) return;
  }
}

void PtyTerminal::settle(Duration wait) {
  const auto deadline = Clock::now() + wait;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<Duration>(deadline - now).count();
    // The result is ignored on purpose: silence does not end this wait, as it does in pump.
    readAvailable(static_cast<int>(std::clamp<long long>(left, 1, 10)));
  }
}

void PtyTerminal::send(std::string_view bytes) { writeToProgram(bytes); }

void PtyTerminal::type(std::string_view utf8) {
  for (std::uint32_t c : decodeUtf8(utf8)) vterm_keyboard_unichar(vt_, c, VTERM_MOD_NONE);
}

void PtyTerminal::sendKey(std::string_view name) {
  VTermKey key = VTERM_KEY_NONE;
  // "F10" gives n = 10, while "F0" and "F13" throw. A lone "F" is too short for this branch and
  // fails in the table instead.
  if (name.size() >= 2 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string_view::npos) {
    int n = std::stoi(std::string(name.substr(1)));
    if (n < 1 || n > 12) throw std::invalid_argument("no such key: " + std::string(name));
    key = static_cast<VTermKey>(VTERM_KEY_FUNCTION(n));
  } else {
    auto it = namedKeys().find(name);
    if (it == namedKeys().end()) throw std::invalid_argument("no such key: " + std::string(name));
    key = it->second;
  }
  vterm_keyboard_key(vt_, key, VTERM_MOD_NONE);
  if (key == VTERM_KEY_ESCAPE) settle(escSettle);
}

void PtyTerminal::sendKeys(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) sendKey(name);
}

PtyCell PtyTerminal::cell(int row, int column) const {
  PtyCell out;
  // Outside the screen the text stays empty, which tells such a cell from a blank one, whose text
  // is " ".
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return out;
  VTermScreenCell c{};
  VTermPos pos{row - 1, column - 1};
  vterm_screen_get_cell(screen_, pos, &c);
  // A cell may hold a base character and combining marks; a zero ends the list unless it is full.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) appendUtf8(out.text, c.chars[i]);
  if (out.text.empty()) out.text = " ";
  out.foreground = colourIndex(c.fg, true);
  out.background = colourIndex(c.bg, false);
  out.bold = c.attrs.bold;
  out.blink = c.attrs.blink;
  out.reverse = c.attrs.reverse;
  out.underline = c.attrs.underline != 0;
  return out;
}

std::string PtyTerminal::text(int row, int first, int last) const {
  std::string s;
  for (int c = std::max(first, 1); c <= std::min(last, columns_); ++c) s += cell(row, c).text;
  return s;
}

std::string PtyTerminal::row(int row) const { return text(row, 1, columns_); }

std::string PtyTerminal::screen() const {
  std::string s;
  for (int r = 1; r <= rows_; ++r) {
    if (r > 1) s += '\n';
    s += row(r);
  }
  return s;
}

int PtyTerminal::cursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int PtyTerminal::cursorColumn() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

// Reads before the first test and tests before looking at the clock, so even a zero timeout gives
// the predicate one try on fresh output.
bool PtyTerminal::waitFor(const std::function<bool()>& predicate, Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    readAvailable(0);
    if (predicate()) return true;
    if (Clock::now() >= deadline) return false;
    readAvailable(10);
  }
}

bool PtyTerminal::waitForText(int row, int column, std::string_view wanted, Duration timeout) {
  // Counts characters, not bytes: "à!" has three bytes but, at column 5, ends at column 6.
  const int last = column + static_cast<int>(decodeUtf8(wanted).size()) - 1;
  return waitFor([&] { return text(row, column, last) == wanted; }, timeout);
}

bool PtyTerminal::waitForScreenText(std::string_view wanted, Duration timeout) {
  return waitFor([&] { return screen().find(wanted) != std::string::npos; }, timeout);
}

bool PtyTerminal::echoing() const {
  termios modes{};
  return ::tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ECHO) != 0;
}

// Collects the exit status once and keeps it in exitStatus_, which later calls, signal and the
// destructor rely on. A program ended by SIGKILL (9) gives 137.
bool PtyTerminal::running() {
  if (exitStatus_ >= 0) return false;
  int status = 0;
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Takes in what the program wrote just before it ended.
    readAvailable(0);
    return false;
  }
  return true;
}

int PtyTerminal::waitExit(Duration timeout) {
  // Waiting through waitFor keeps reading, so a program blocked on a full terminal can go on and
  // end.
  waitFor([&] { return !running(); }, timeout);
  return exitStatus_;
}

void PtyTerminal::resize(int rows, int columns) {
  // cell, text and dump take their bounds from these fields, so they must change together with the
  // emulator's size.
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::signal(int sig) {
  if (exitStatus_ < 0) ::kill(pid_, sig);
}

void PtyTerminal::hangUp() {
  if (master_ >= 0) ::close(master_);
  // With -1, writes become no-ops and the destructor does not close the descriptor twice. The last
  // screen can still be read.
  master_ = -1;
}

std::string PtyTerminal::dump() const {
  std::string s = "     ";
  // Tens digits stand above every tenth column only: '2' at column 20, '0' at 100. The five blanks
  // before them match the width of "%3d |".
  for (int c = 1; c <= columns_; ++c) s += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ';
  s += "\n     ";
  for (int c = 1; c <= columns_; ++c) s += static_cast<char>('0' + c % 10);
  s += '\n';
  const int cr = cursorRow();
  const int cc = cursorColumn();
  for (int r = 1; r <= rows_; ++r) {
    char number[16];
    std::snprintf(number, sizeof number, "%3d |", r);
    s += number;
    for (int c = 1; c <= columns_; ++c) {
      // The brackets widen this row, so the cells after the cursor stand two places right of their
      // ruler digits.
      const bool here = cursorVisible_ && r == cr && c == cc;
      if (here) s += "[";
      s += cell(r, c).text;
      if (here) s += "]";
    }
    s += "|\n";
  }
  s += "cursor " + std::to_string(cr) + "," + std::to_string(cc) + (cursorVisible_ ? " shown" : " hidden") +
       ", shape " + std::to_string(cursorShape_) + ", size " + std::to_string(rows_) + "x" + std::to_string(columns_) + "\n";
  return s;
}

}  // namespace travex::testing
