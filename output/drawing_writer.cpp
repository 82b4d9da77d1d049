#include "output/drawing_writer.h"
#include <stdexcept>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
std::string elapsedTimeText(double) { notBuilt("elapsedTimeText"); }
}
