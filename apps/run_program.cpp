#include "apps/run_program.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/batch.h"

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
  try {
    mainCycle(services, edition, *records);
  } catch (const platform::ProgramEnd& end) {
    status = end.status;
    message = end.message;
  } catch (const std::exception& e) {
    status = 1;
    message = e.what();
  }
  terminal->restore();
  terminal.reset();
  if (!message.empty()) platform::standardError() << message << '\n';
  return status;
}

// Drawing recorded beams: no terminal is touched. A drawing cut short by a
// stop from outside is removed rather than left looking complete.
int runBatchOnHost(const Edition& edition, const std::vector<std::string>& given) {
  const platform::StopHandling stopHandling;
  platform::RealFileSystem files;
  platform::SystemClock clock;
  // Data file names with wildcards stand for the files they match; an
  // option, and the drawing name after -o, are taken as they are.
  std::vector<std::string> args;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& arg = given[i];
    if (!optionsEnded && arg == "-o" && i + 1 < given.size()) {
      args.push_back(arg);
      args.push_back(given[++i]);
    } else if (!optionsEnded && arg.starts_with('-') && arg != "-") {
      optionsEnded = arg == "--";
      args.push_back(arg);
    } else {
      for (std::string& file : platform::matchingFiles(arg)) args.push_back(std::move(file));
    }
  }
  std::ostream& out = platform::standardOutput();
  std::ostream& err = platform::standardError();
  const int status = runBatch(edition, args, files, clock, out, err);
  out.flush();
  if (!out) {
    err << edition.programName << ": errore di scrittura sull'uscita standard\n";
    return status == batchStatus::allDrawn ? batchStatus::someFailed : status;
  }
  return status;
}

}  // namespace

int runProgram(const Edition& edition, int argc, char** argv) {
  const std::vector<std::string> args = platform::programArguments(argc, argv);
  if (!args.empty()) {
    if (const auto extras = extrasForScreens(edition, args)) return runInteractive(edition, *extras);
    return runBatchOnHost(edition, args);
  }
  return runInteractive(edition, DrawingExtras{});
}

}  // namespace travex
