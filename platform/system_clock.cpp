#include "platform/system_clock.h"

#include <chrono>

namespace travex::platform {

double SystemClock::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace travex::platform
