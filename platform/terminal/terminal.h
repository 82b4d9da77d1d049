// The real console: the cell model shown in the user's terminal through
// ncursesw, and the terminal's keys decoded to PC codes.
#pragma once

#include <optional>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace travex::platform {

class TerminalConsole final : public Keyboard, public Speaker {
 public:
  // Takes over the terminal on standard input and output; throws
  // std::runtime_error with a clear message when there is none. Sets the
  // console's monochrome answer from the terminal's colours.
  explicit TerminalConsole(Console& cells);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  Key waitKey() override;
  std::optional<Key> pollKey() override;
  void beep() override;

  // Sends the cells that changed since the last call, and the cursor.
  void present();
  // Resets the colours, clears the screen and gives the terminal back as it
  // was (cursor, echo, cursor shape). Idempotent.
  void restore();

 private:
  struct State;
  State* state_;
};

}  // namespace travex::platform
