// The one file-error handler of the run.
#pragma once

#include "screen/ui.h"

namespace travex {

enum class Resume { passStart, optionsStep, nextOperation };

// Reports a run-time error code as the run's handler does and says where the
// run goes on; an error it does not know ends the program with its standard
// text (platform::ProgramEnd).
Resume handleFileError(Ui& ui, float fileStage, int code);

}  // namespace travex
