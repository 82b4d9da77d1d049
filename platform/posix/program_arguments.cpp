/*
 * Hands the command-line arguments, a file name and the two output streams on as they come.
 */
#include "platform/program_arguments.h"

#include <iostream>

namespace travex::platform {

// Leaves out the program name; with argc 0, argv + 1 would lie beyond the end.
std::vector<std::string> programArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

std::vector<std::string> matchingFiles(const std::string& name) { return {name}; }

std::ostream& standardOutput() { return std::cout; }
std::ostream& standardError() { return std::cerr; }

}  // namespace travex::platform
