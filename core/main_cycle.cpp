/*
 * Entering the cycle throws std::logic_error with its name, before any argument is used.
 */
#include "core/main_cycle.h"
#include <stdexcept>
#include <string>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
void mainCycle(Services&, const Edition&, Records&) { notBuilt("mainCycle"); }
}
