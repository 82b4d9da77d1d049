#include "platform/file_system.h"
#include <stdexcept>
namespace travex::platform {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
std::string_view standardErrorText(int) { notBuilt("standardErrorText"); }
int runtimeErrorFromErrno(int) { notBuilt("runtimeErrorFromErrno"); }
std::string hostPath(std::string_view) { notBuilt("hostPath"); }
}
