// What a screen may touch: the console cells, the keyboard and the speaker.
#pragma once

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace travex {

struct Ui {
  platform::Console& console;
  platform::Keyboard& keyboard;
  platform::Speaker& speaker;
};

}  // namespace travex
