// The body of both programs' main: the terminal, the run's records and the
// main cycle, and the one way out.
#pragma once

#include "cycle/edition.h"

namespace travex {

int runProgram(const Edition& edition, int argc, char** argv);

}  // namespace travex
