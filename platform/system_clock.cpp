#include "platform/system_clock.h"
#include <stdexcept>
#include <string>
namespace travex::platform {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
double SystemClock::now() { notBuilt("SystemClock"); }
}
