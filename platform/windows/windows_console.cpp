// The console on Windows: a screen buffer of the program's own, made active
// at start and the user's given back at every way out; the cells written
// with WriteConsoleOutputW, only the changed part of each row; the keys read
// as console input records.
#include <windows.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/host_console.h"
#include "platform/program_end.h"
#include "platform/small_window.h"
#include "platform/stop_handling.h"
#include "platform/windows/blink_text.h"
#include "platform/windows/console_keys.h"

namespace travex::platform {
namespace {

constexpr const char* consoleGoneMessage = "Console chiusa";
constexpr WORD plainAttribute = 0x07;

// What the stop handler needs to give the user's console back; set before
// the handler is installed.
struct UserConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE screen = INVALID_HANDLE_VALUE;  // the user's screen buffer
  HANDLE own = INVALID_HANDLE_VALUE;     // the program's
  bool ownTakesSequences = false;
  DWORD inputMode = 0;
  bool inputModeSaved = false;
  std::atomic<bool> taken{false};
};
UserConsole userConsole;

// The program's screen left blank, in plain colours, with the cursor
// shown at its start: what a console that shows the user's screen again
// only by what it last drew (Wine's in a terminal) leaves behind.
void clearScreen(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(screen, &info)) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD done = 0;
  ::FillConsoleOutputCharacterW(screen, L' ', cells, COORD{0, 0}, &done);
  ::FillConsoleOutputAttribute(screen, plainAttribute, cells, COORD{0, 0}, &done);
  const CONSOLE_CURSOR_INFO shown{25, TRUE};
  ::SetConsoleCursorInfo(screen, &shown);
  ::SetConsoleCursorPosition(screen, COORD{0, 0});
  if (userConsole.ownTakesSequences) {
    static constexpr wchar_t userShape[] = L"\x1b[0 q";  // the cursor shape the user has
    ::WriteConsoleW(screen, userShape, static_cast<DWORD>(std::size(userShape) - 1), &done, nullptr);
  }
}

void giveBackUserConsole() noexcept {
  if (!userConsole.taken.exchange(false)) return;
  clearScreen(userConsole.own);
  if (userConsole.inputModeSaved) ::SetConsoleMode(userConsole.input, userConsole.inputMode);
  ::SetConsoleActiveScreenBuffer(userConsole.screen);
}

// The warning tone off the main flow: Beep holds its caller for the whole
// tone, so a thread of its own sounds it while the keys go on. A tone asked
// for while one sounds follows it; more than one waiting are one.
class ToneThread {
 public:
  ToneThread() : worker_([this] { run(); }) {}
  ~ToneThread() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  void sound() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      wanted_ = true;
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [this] { return wanted_ || stop_; });
      if (stop_) return;
      wanted_ = false;
      hold.unlock();
      ::Beep(500, static_cast<DWORD>(warningToneSeconds * 1000 + 0.5));
      hold.lock();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stop_ = false;
  std::thread worker_;
};

struct HandleCloser {
  void operator()(void* handle) const { ::CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

class WindowsConsole final : public HostConsole {
 public:
  explicit WindowsConsole(Console& cells) : cells_(cells) {
    input_ = ::GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (input_ == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE || !::GetConsoleMode(input_, &mode) ||
        !::GetConsoleMode(output, &mode)) {
      throw std::runtime_error("serve una console: avviare il programma dal Prompt dei comandi o da Esplora risorse");
    }
    userConsole.input = input_;
    userConsole.screen = output;
    userConsole.inputModeSaved = ::GetConsoleMode(input_, &userConsole.inputMode) != 0;
    screen_.reset(::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr));
    if (screen_.get() == INVALID_HANDLE_VALUE || screen_ == nullptr) {
      screen_.release();
      throw std::runtime_error("impossibile preparare la console");
    }
    userConsole.own = screen();
    stopHandling_.emplace(giveBackUserConsole);
    if (!::SetConsoleActiveScreenBuffer(screen())) throw std::runtime_error("impossibile preparare la console");
    userConsole.taken = true;
    // Ctrl-C stays the console's stop, which the stop handler answers;
    // window-size changes arrive as input records; no echo, no line editing.
    ::SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
    // Blink and the cursor's shape also by virtual-terminal sequences where
    // the console takes them (Windows 10 and later, Windows Terminal);
    // without wrapping at the end of a row, so that the last cell never
    // scrolls the screen.
    sequences_ = ::SetConsoleMode(screen(), ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    userConsole.ownTakesSequences = sequences_;
    fitWindow();
    checkSize();
    // A console shows every one of its 16 colours; bit 7 of an attribute,
    // blink on a PC, is the console's bright background where it cannot
    // blink.
    cells_.setMonochrome(false);
  }

  ~WindowsConsole() override { restore(); }

  void restore() override {
    if (!active_) return;
    active_ = false;
    tone_.reset();
    giveBackUserConsole();
    stopHandling_.reset();
  }

  void present() override {
    if (!active_) return;
    if (tooSmall_) {
      showTooSmall();
      return;
    }
    presentCells();
    presentCursor();
  }

  Key waitKey() override {
    for (;;) {
      if (std::optional<Key> key = nextKey(INFINITE)) return *key;
    }
  }

  std::optional<Key> pollKey() override { return nextKey(0); }

  void beep() override {
    if (active_) tone_->sound();
  }

 private:
  HANDLE screen() const { return screen_.get(); }

  // A classic console window is made 80 x 25 (its buffer too, so that no
  // scroll bar shows) where the screen has room for it; where the window
  // cannot be sized (a terminal around the console) the size stays the
  // user's, and a window too small shows the message.
  void fitWindow() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(screen(), &info)) return;
    const SMALL_RECT window{0, 0, screenColumns - 1, screenRows - 1};
    const COORD size{screenColumns, screenRows};
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns >= screenColumns && rows >= screenRows) {
      if (::SetConsoleWindowInfo(screen(), TRUE, &window)) ::SetConsoleScreenBufferSize(screen(), size);
      return;
    }
    const COORD largest = ::GetLargestConsoleWindowSize(screen());
    if (largest.X < screenColumns || largest.Y < screenRows) return;
    if (info.dwSize.X < screenColumns || info.dwSize.Y < screenRows) {
      if (!::SetConsoleScreenBufferSize(screen(), size)) return;
    }
    if (::GetConsoleScreenBufferInfo(screen(), &info) && info.dwMaximumWindowSize.X >= screenColumns &&
        info.dwMaximumWindowSize.Y >= screenRows) {
      ::SetConsoleWindowInfo(screen(), TRUE, &window);
    }
  }

  void checkSize() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(screen(), &info)) return;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns == columns_ && rows == rows_ && info.srWindow.Left == left_ && info.srWindow.Top == top_) return;
    columns_ = columns;
    rows_ = rows;
    left_ = info.srWindow.Left;
    top_ = info.srWindow.Top;
    tooSmall_ = rows < screenRows || columns < screenColumns;
    tooSmallShown_ = false;
    repaintAll_ = true;
  }

  void presentCells() {
    if (!repaintAll_ && cells_.generation() == shownGeneration_) return;
    shownGeneration_ = cells_.generation();
    std::array<CHAR_INFO, screenColumns> row{};
    for (int r = 1; r <= screenRows; ++r) {
      int first = 0;
      int last = -1;
      for (int c = 1; c <= screenColumns; ++c) {
        const Cell cell = cells_.cell(r, c);
        Cell& shown = shown_[(r - 1) * screenColumns + (c - 1)];
        if (repaintAll_ || !(cell == shown)) {
          if (last < first) first = c;
          last = c;
          shown = cell;
        }
      }
      if (last < first) continue;
      for (int c = first; c <= last; ++c) {
        const Cell cell = cells_.cell(r, c);
        row[c - first].Char.UnicodeChar = static_cast<WCHAR>(cp437ToUnicode(cell.ch));
        row[c - first].Attributes = cell.attr;
      }
      const SHORT y = static_cast<SHORT>(top_ + r - 1);
      SMALL_RECT area{static_cast<SHORT>(left_ + first - 1), y, static_cast<SHORT>(left_ + last - 1), y};
      ::WriteConsoleOutputW(screen(), row.data(), COORD{static_cast<SHORT>(last - first + 1), 1}, COORD{0, 0},
                            &area);
      if (sequences_) {
        const std::wstring blinking = blinkingCellsText(r, &shown_[(r - 1) * screenColumns], first, last);
        if (!blinking.empty()) {
          DWORD done = 0;
          ::WriteConsoleW(screen(), blinking.data(), static_cast<DWORD>(blinking.size()), &done, nullptr);
          shownAt_ = COORD{-1, -1};  // the sequences moved the cursor
        }
      }
    }
    repaintAll_ = false;
  }

  void presentCursor() {
    const bool visible = cells_.cursorVisible();
    const CursorShape shape = cells_.cursorShape();
    // The shape's scan lines as a part of the cell, from its bottom: the
    // overwrite shape a low line, the insert shape the whole cell.
    const int lines = shape.lastLine - shape.firstLine + 1;
    const DWORD percent = static_cast<DWORD>(lines >= overwriteCursor.lastLine ? 100 : lines * 100 / 12);
    if (visible != shownVisible_ || percent != shownPercent_) {
      const CONSOLE_CURSOR_INFO cursor{percent < 1 ? 1 : percent, visible ? TRUE : FALSE};
      ::SetConsoleCursorInfo(screen(), &cursor);
      if (sequences_ && percent != shownPercent_) {
        // DECSCUSR: a steady underline, or a steady block.
        const std::wstring shapeSequence = percent == 100 ? L"\x1b[2 q" : L"\x1b[4 q";
        DWORD done = 0;
        ::WriteConsoleW(screen(), shapeSequence.data(), static_cast<DWORD>(shapeSequence.size()), &done, nullptr);
        shownAt_ = COORD{-1, -1};  // Wine moves its cursor over the sequence as if it were text
      }
      shownVisible_ = visible;
      shownPercent_ = percent;
    }
    const COORD at{static_cast<SHORT>(left_ + cells_.cursorColumn() - 1),
                   static_cast<SHORT>(top_ + cells_.cursorRow() - 1)};
    if (visible && (at.X != shownAt_.X || at.Y != shownAt_.Y)) {
      ::SetConsoleCursorPosition(screen(), at);
      shownAt_ = at;
    }
  }

  // The message in plain colours.
  void showTooSmall() {
    if (tooSmallShown_) return;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(screen(), &info)) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    ::FillConsoleOutputCharacterW(screen(), L' ', cells, COORD{0, 0}, &done);
    ::FillConsoleOutputAttribute(screen(), plainAttribute, cells, COORD{0, 0}, &done);
    const std::vector<std::string> lines = tooSmallLines(columns_, rows_);
    for (std::size_t row = 0; row < lines.size(); ++row) writePlain(static_cast<int>(row), 0, lines[row]);
    const CONSOLE_CURSOR_INFO hidden{shownPercent_ == 0 ? 25 : shownPercent_, FALSE};
    ::SetConsoleCursorInfo(screen(), &hidden);
    shownVisible_ = false;
    tooSmallShown_ = true;
    repaintAll_ = true;
  }

  void writePlain(int row, int column, const std::string& text) {
    std::wstring wide(text.begin(), text.end());
    DWORD done = 0;
    ::WriteConsoleOutputCharacterW(screen(), wide.c_str(), static_cast<DWORD>(wide.size()),
                                   COORD{static_cast<SHORT>(left_ + column), static_cast<SHORT>(top_ + row)}, &done);
  }

  // The next key, waiting at most `timeoutMs`. Keys typed while the window
  // is too small to show the screen are dropped.
  std::optional<Key> nextKey(DWORD timeoutMs) {
    if (!active_) throw ProgramEnd{1, consoleGoneMessage};
    for (;;) {
      if (!pending_.empty()) {
        const Key key = pending_.front();
        pending_.pop_front();
        return key;
      }
      // While the window is too small its size is also looked at four
      // times a second: not every console reports a change as an event.
      const bool watchSize = tooSmall_ && timeoutMs > sizeWatchMs;
      const DWORD waited = ::WaitForSingleObject(input_, watchSize ? sizeWatchMs : timeoutMs);
      if (waited == WAIT_TIMEOUT && watchSize) {
        sizeMayHaveChanged();
        continue;
      }
      if (waited == WAIT_TIMEOUT) return std::nullopt;
      if (waited != WAIT_OBJECT_0) consoleGone();
      INPUT_RECORD records[32];
      DWORD got = 0;
      if (!::ReadConsoleInputW(input_, records, 32, &got)) consoleGone();
      for (DWORD i = 0; i < got; ++i) take(records[i]);
      if (got == 0 && timeoutMs == 0) return std::nullopt;
    }
  }

  void take(const INPUT_RECORD& record) {
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      sizeMayHaveChanged();
      return;
    }
    if (record.EventType != KEY_EVENT) return;
    const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
    const ConsoleKeyEvent event{k.bKeyDown != FALSE, k.wVirtualKeyCode, k.wVirtualScanCode,
                                static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState};
    const std::optional<Key> key = pcKeyOf(event);
    if (!key || tooSmall_) return;
    const int repeat = k.wRepeatCount > 0 ? k.wRepeatCount : 1;
    for (int n = 0; n < repeat && pending_.size() < maxPending; ++n) pending_.push_back(*key);
  }

  // A new size shows the message, or the screen again.
  void sizeMayHaveChanged() {
    checkSize();
    if (tooSmall_ ? !tooSmallShown_ : repaintAll_) present();
  }

  [[noreturn]] void consoleGone() {
    restore();
    throw ProgramEnd{1, consoleGoneMessage};
  }

  static constexpr std::size_t maxPending = 64;
  static constexpr DWORD sizeWatchMs = 250;

  Console& cells_;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  OwnedHandle screen_;
  std::optional<StopHandling> stopHandling_;
  std::optional<ToneThread> tone_{std::in_place};
  bool active_ = true;

  std::array<Cell, screenRows * screenColumns> shown_{};
  std::uint64_t shownGeneration_ = 0;
  bool repaintAll_ = true;
  int columns_ = 0;
  int rows_ = 0;
  int left_ = 0;
  int top_ = 0;
  bool tooSmall_ = false;
  bool tooSmallShown_ = false;
  bool sequences_ = false;
  bool shownVisible_ = true;
  DWORD shownPercent_ = 0;
  COORD shownAt_{-1, -1};
  std::deque<Key> pending_;
};

}  // namespace

std::unique_ptr<HostConsole> openHostConsole(Console& cells) { return std::make_unique<WindowsConsole>(cells); }

}  // namespace travex::platform
