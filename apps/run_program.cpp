#include "apps/run_program.h"

#include <csignal>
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
#include "platform/real_file_system.h"
#include "platform/system_clock.h"
#include "platform/terminal/terminal.h"

namespace travex {

namespace {

int runInteractive(const Edition& edition, const DrawingExtras& extras) {
  platform::Console console;
  std::unique_ptr<platform::TerminalConsole> terminal;
  try {
    terminal = std::make_unique<platform::TerminalConsole>(console);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", std::string(edition.programName).c_str(), e.what());
    return 1;
  }
  platform::RealFileSystem files;
  platform::SystemClock clock;
  Ui ui{console, *terminal, *terminal};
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
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

extern "C" void removeUnfinishedAndStop(int signal) {
  platform::removeUnfinishedFiles();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Drawing recorded beams: no terminal is touched. A drawing cut short by a
// signal is removed rather than left looking complete.
int runBatchOnHost(const Edition& edition, int argc, char** argv) {
  for (int stop : {SIGINT, SIGTERM, SIGHUP}) std::signal(stop, removeUnfinishedAndStop);
  platform::RealFileSystem files;
  platform::SystemClock clock;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = runBatch(edition, args, files, clock, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << edition.programName << ": errore di scrittura sull'uscita standard\n";
    return status == batchStatus::allDrawn ? batchStatus::someFailed : status;
  }
  return status;
}

}  // namespace

int runProgram(const Edition& edition, int argc, char** argv) {
  if (argc > 1) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto extras = extrasForScreens(edition, args)) return runInteractive(edition, *extras);
    return runBatchOnHost(edition, argc, argv);
  }
  return runInteractive(edition, DrawingExtras{});
}

}  // namespace travex
