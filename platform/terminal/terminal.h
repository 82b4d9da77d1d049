// The real console: the cell model shown in the user's terminal through
// ncursesw, and the terminal's keys decoded to PC codes.
#pragma once

#include <memory>
#include <optional>

#include "platform/console.h"
#include "platform/host_console.h"

namespace travex::platform {

class TerminalConsole final : public HostConsole {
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
  void present() override;
  // Resets the colours, clears the screen and gives the terminal back as it
  // was (cursor, echo, cursor shape). Idempotent.
  void restore() override;

 private:
  void showAgainIfResized();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace travex::platform
