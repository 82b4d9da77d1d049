#include "output/dxb_writer.h"
#include <stdexcept>
#include <string>
namespace travex::dxb {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
DrawingResult writeDrawing(const Beam&, const DrawingOptions&, RunState&, DrawingOutput&) { notBuilt("dxb::writeDrawing"); }
}
