#include "screen/help.h"
#include <stdexcept>
#include <string>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
void showHelp(Ui&, const HelpFormatLines&) { notBuilt("showHelp"); }
}
