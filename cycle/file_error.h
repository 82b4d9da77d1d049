// The one file-error handler of the run.
#pragma once

#include <string_view>

#include "platform/file_system.h"
#include "screen/ui.h"

namespace travex {

enum class Resume { passStart, optionsStep, nextOperation };

// The Italian message shown on row 21 for a file error the handler knows
// (with its spaces, as shown); empty for any other code.
std::string_view fileErrorMessage(platform::RuntimeError code);

// Reports a run-time error code as the run's handler does and says where the
// run goes on; an error it does not know ends the program with its standard
// text (platform::ProgramEnd).
Resume handleFileError(Ui& ui, float fileStage, platform::RuntimeError code);

// Shows a file's message as the handler shows an error: a beep, the text
// centred on row 21, and the prompt to go on.
void showFileMessage(Ui& ui, std::string_view text);

}  // namespace travex
