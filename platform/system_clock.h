// The host's wall clock.
#pragma once

#include "platform/clock.h"

namespace travex::platform {

class SystemClock : public Clock {
 public:
  double now() override;
  std::string dateText() override;
};

}  // namespace travex::platform
