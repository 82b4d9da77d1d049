#include "platform/program_arguments.h"

namespace travex::platform {

std::vector<std::string> programArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

std::vector<std::string> matchingFiles(const std::string& name) { return {name}; }

Utf8Output::Utf8Output() = default;
Utf8Output::~Utf8Output() = default;

}  // namespace travex::platform
