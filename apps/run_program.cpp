#include "apps/run_program.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "core/main_cycle.h"
#include "core/records.h"
#include "platform/console.h"
#include "platform/program_end.h"
#include "platform/real_file_system.h"
#include "platform/system_clock.h"
#include "platform/terminal/terminal.h"

namespace travex {

namespace {

int runInteractive(const Edition& edition) {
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

}  // namespace

int runProgram(const Edition& edition, int argc, char** argv) {
  (void)argv;
  if (argc > 1) {
    std::fprintf(stderr, "%s: nessun argomento previsto\n", std::string(edition.programName).c_str());
    return 2;
  }
  return runInteractive(edition);
}

}  // namespace travex
