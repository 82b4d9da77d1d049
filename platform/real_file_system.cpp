#include "platform/real_file_system.h"
#include <stdexcept>
namespace travex::platform {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
int RealFileSystem::open(const std::string&, OpenMode, std::unique_ptr<File>&) { notBuilt("open"); }
int RealFileSystem::remove(const std::string&) { notBuilt("remove"); }
int RealFileSystem::rename(const std::string&, const std::string&) { notBuilt("rename"); }
void removeUnfinishedFiles() noexcept {}
}
