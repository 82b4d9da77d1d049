#include "screen/primitives.h"
#include <stdexcept>
#include <string>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
bool isMonochrome(const Ui&) { notBuilt("isMonochrome"); }
void drawFrame(Ui&, int, int, int, int, int, int, int) { notBuilt("drawFrame"); }
void saveRegion(Ui&, int, int, int, int, ScreenSave&) { notBuilt("saveRegion"); }
void restoreRegion(Ui&, int, int, int, int, const ScreenSave&) { notBuilt("restoreRegion"); }
void waitForEnter(Ui&) { notBuilt("waitForEnter"); }
void warningBeep(Ui&) { notBuilt("warningBeep"); }
void writeAt(Ui&, int, int, std::string_view) { notBuilt("writeAt"); }
}
