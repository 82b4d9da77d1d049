/*
 * Turns the program's arguments into one of two runs and returns its exit status. A line that asks
 * for the screens gets a console, a terminal and the main cycle; any other goes to the batch run,
 * which writes to the standard streams. Both build their own file system and clock and hand them
 * down by reference.
 */
#include "apps/run_program.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/batch.h"
#include "apps/command_line.h"

#include "cycle/main_cycle.h"
#include "model/records.h"
#include "platform/console.h"
#include "platform/program_end.h"
#include "platform/host_console.h"
#include "platform/program_arguments.h"
#include "platform/real_file_system.h"
#include "platform/stop_handling.h"
#include "platform/system_clock.h"

namespace travex {

namespace {

int runInteractive(const Edition& edition, const DrawingExtras& extras) {
  platform::Console console;
  std::unique_ptr<platform::HostConsole> terminal;
  try {
    terminal = platform::openHostConsole(console);
  } catch (const std::exception& e) {
    platform::standardError() << edition.programName << ": " << e.what() << '\n';
    return 1;
  }
  platform::RealFileSystem files;
  platform::SystemClock clock;
  Ui ui{console, *terminal, *terminal, *terminal};
  Services services{ui, files, clock};
  auto records = std::make_unique<Records>();
  records->options.extras = extras;
  int status = 0;
  std::string message;
  // ProgramEnd brings its own status and message, which pass through unchanged; another standard
  // exception ends the run with status 1 and its text.
  try {
    mainCycle(services, edition, *records);
  } catch (const platform::ProgramEnd& end) {
    status = end.status;
    message = end.message;
  } catch (const std::exception& e) {
    status = 1;
    message = e.what();
  }
  // The terminal is given back before the message is written, so the message lands on the user's
  // ordinary screen. `ui` still refers to the terminal, so nothing may use it after the reset.
  terminal->restore();
  terminal.reset();
  if (!message.empty()) platform::standardError() << message << '\n';
  return status;
}

// Drawing recorded beams: no terminal is touched. A drawing cut short by a
// stop from outside is removed rather than left looking complete.
int runBatchOnHost(const Edition& edition, const CommandLine& line) {
  const platform::StopHandling stopHandling;
  platform::RealFileSystem files;
  platform::SystemClock clock;
  std::ostream& out = platform::standardOutput();
  std::ostream& err = platform::standardError();
  const int status = runBatch(edition, line, files, clock, out, err);
  out.flush();
  // Only after the flush does the stream show whether buffered text could be written. A failure
  // turns allDrawn into someFailed; a status that already tells of another outcome is kept.
  if (!out) {
    err << edition.programName << ": errore di scrittura sull'uscita standard\n";
    return status == batchStatus::allDrawn ? batchStatus::someFailed : status;
  }
  return status;
}

}  // namespace

int runProgram(const Edition& edition, int argc, char** argv) {
  // Data file names with wildcards stand for the files they match.
  const CommandLine line = parseCommandLine(edition, platform::programArguments(argc, argv), platform::matchingFiles);
  if (line.screens) return runInteractive(edition, line.extras);
  return runBatchOnHost(edition, line);
}

}  // namespace travex
