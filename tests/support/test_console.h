// The test console: the console cell model driven by a scripted list of
// keys, recording beeps, so that every screen is tested as screen text and
// attributes without a terminal.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "screen/ui.h"

namespace travex::testing {

// Thrown when a screen asks for a key after the script has run out: the test
// fails with a clear message instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the scripted keys ran out: the screen wanted another key") {}
};

class ScriptedKeyboard : public platform::Keyboard {
 public:
  platform::Key waitKey() override;
  std::optional<platform::Key> pollKey() override;

  void press(platform::Key key) { keys_.push_back(key); }
  void press(std::initializer_list<platform::Key> keys) { keys_.insert(keys_.end(), keys); }
  // Each byte of a code page 437 text as a typed character.
  void type(std::string_view cp437);
  std::size_t remaining() const { return keys_.size(); }
  std::size_t taken() const { return taken_; }

 private:
  std::deque<platform::Key> keys_;
  std::size_t taken_ = 0;
};

class CountingSpeaker : public platform::Speaker {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

// Counts the times the screen was brought to the display.
class CountingDisplay : public platform::Display {
 public:
  void present() override { ++presents; }
  int presents = 0;
};

class ManualClock : public platform::Clock {
 public:
  double now() override { return time; }
  double time = 0;
};

struct TestConsole {
  platform::Console console;
  CountingDisplay display;
  ScriptedKeyboard keyboard;
  CountingSpeaker speaker;
  Ui ui{console, display, keyboard, speaker};

  // Row `row` (1-25) as UTF-8 text, 80 characters.
  std::string row(int row) const;
  // Columns first..last of a row as UTF-8 text.
  std::string text(int row, int first, int last) const;
  // The whole screen, 25 lines of UTF-8 joined by '\n'.
  std::string screen() const;
  std::uint8_t attr(int row, int column) const { return console.cell(row, column).attr; }
};

}  // namespace travex::testing
