#include "output/number_text.h"
#include <stdexcept>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
std::string magnitudeText(float) { notBuilt("magnitudeText"); }
float roundToThousandths(float) { notBuilt("roundToThousandths"); }
std::string dxfNumberText(float) { notBuilt("dxfNumberText"); }
std::string dataFileNumberText(float) { notBuilt("dataFileNumberText"); }
}
