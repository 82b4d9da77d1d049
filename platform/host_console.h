// The console of the machine the program runs on: a terminal through
// ncursesw on Linux-like systems, the Win32 console on Windows. One object
// shows the cells, gives the keys and sounds the tone.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace travex::platform {

class HostConsole : public Display, public Keyboard, public Speaker {
 public:
  // Resets the colours, clears the screen and gives the console back as the
  // user had it. Idempotent; the destructor does it too.
  virtual void restore() = 0;
};

// Takes over the console on standard input and output and shows `cells` on
// it; sets the cells' monochrome answer from what the console can show.
// Throws std::runtime_error with a clear Italian message when there is no
// console to take over.
std::unique_ptr<HostConsole> openHostConsole(Console& cells);

}  // namespace travex::platform
