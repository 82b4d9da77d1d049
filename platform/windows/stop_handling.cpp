// Ctrl-C, Ctrl-Break, the console window closed, logging off and shutting
// down all reach the console-control handler, which the system runs on a
// thread of its own.
#include "platform/stop_handling.h"

#include <windows.h>

#include <atomic>

#include "platform/real_file_system.h"

namespace travex::platform {
namespace {

// The status a stopped program ends with, as documented: 130, what a POSIX
// shell shows for a program that Ctrl-C ended (128 + SIGINT), rather than
// the system's own 0xC000013A, of which a batch file sees 58.
constexpr UINT stoppedStatus = 130;

std::atomic<StopHandling::Restore> restoreStep{nullptr};

BOOL WINAPI onConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      // The main flow goes on meanwhile: the console is given back first
      // (which may wait for a redraw to finish), and the unfinished files
      // are removed just before the process ends, so that none the main
      // flow opens in between is left behind.
      if (StopHandling::Restore restore = restoreStep.exchange(nullptr)) restore();
      removeUnfinishedFiles();
      // Nothing is left to tidy, and the main flow may hold a lock that
      // the ordinary exit would wait for: the process ends here.
      ::TerminateProcess(::GetCurrentProcess(), stoppedStatus);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

StopHandling::StopHandling(Restore restore, int) {
  restoreStep = restore;
  ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

StopHandling::~StopHandling() {
  ::SetConsoleCtrlHandler(onConsoleControl, FALSE);
  restoreStep = nullptr;
}

}  // namespace travex::platform
