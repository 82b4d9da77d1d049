/*
 * Any call of the handler ends in a std::logic_error carrying the handler's name.
 */
#include "core/file_error.h"
#include <stdexcept>
#include <string>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
Resume handleFileError(Ui&, float, int) { notBuilt("handleFileError"); }
}
