#include "datafile/beam_file.h"
#include <stdexcept>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
void writeBeamFile(const std::string&, const Beam&, const DrawingOptions&, platform::FileSystem&, const platform::FileErrorReporter&) { notBuilt("writeBeamFile"); }
void readBeamFile(const std::string&, Beam&, DrawingOptions&, platform::FileSystem&, const platform::FileErrorReporter&) { notBuilt("readBeamFile"); }
}
