#include "output/geometry.h"
#include <stdexcept>
#include <string>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
void traceDiagrams(const Beam&, const DrawingOptions&, LineSink&) { notBuilt("traceDiagrams"); }
std::uint64_t countSegments(const Beam&, const DrawingOptions&) { notBuilt("countSegments"); }
}
