// The display: brings the cells of the console model to the screen the user
// sees. The screens call it before they wait for a key, and the drawing's
// progress when it has something to show at once.
#pragma once

namespace travex::platform {

class Display {
 public:
  virtual ~Display() = default;
  // Sends what changed since the last call: cells, cursor place and shape.
  virtual void present() = 0;
};

}  // namespace travex::platform
