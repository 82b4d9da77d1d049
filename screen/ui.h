// What a screen may touch: the console cells, the display that shows them,
// the keyboard and the speaker.
#pragma once

#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace travex {

struct Ui {
  platform::Console& console;
  platform::Display& display;
  platform::Keyboard& keyboard;
  platform::Speaker& speaker;
};

// Shows the screen as it stands, then waits for the next key.
inline platform::Key nextKey(Ui& ui) {
  ui.display.present();
  return ui.keyboard.waitKey();
}

}  // namespace travex
