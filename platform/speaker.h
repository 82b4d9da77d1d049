// The warning tone: 500 Hz for 2 ticks of the PC clock (2/18.2 s).
#pragma once

namespace travex::platform {

inline constexpr double warningToneSeconds = 2.0 / 18.2;

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void beep() = 0;
};

}  // namespace travex::platform
