// The program's one way out. A screen that ends the program, and an error
// that no handler knows, throw ProgramEnd; the entry point catches it,
// resets the colours, clears the screen, restores the terminal, prints the
// message (if any) on the normal terminal and exits with the status.
#pragma once

#include <string>

namespace travex::platform {

struct ProgramEnd {
  int status = 0;
  std::string message;
};

[[noreturn]] inline void endProgram(int status = 0, std::string message = {}) {
  throw ProgramEnd{status, std::move(message)};
}

}  // namespace travex::platform
