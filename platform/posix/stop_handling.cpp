#include "platform/stop_handling.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "platform/real_file_system.h"

namespace travex::platform {
namespace {

constexpr std::array<int, 4> endingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the handlers read: plain data, set before they are installed.
StopHandling::Restore restoreStep = nullptr;
int wakeDescriptor = -1;
std::array<struct sigaction, endingSignals.size()> previousEnding{};
struct sigaction previousWindowChange {};

extern "C" void onEndingSignal(int sig) {
  removeUnfinishedFiles();
  if (restoreStep != nullptr) restoreStep();
  restoreStep = nullptr;
  // Ends as the signal ends a program: the parent sees what stopped it.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(sig, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::raise(sig);
  // The signal is blocked in this thread while its handler runs; unblocked,
  // the one just raised ends the process.
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::_exit(128 + sig);
}

extern "C" void onWindowChange(int) {
  const int saved = errno;
  if (wakeDescriptor >= 0) {
    ssize_t ignored = ::write(wakeDescriptor, "w", 1);
    (void)ignored;
  }
  errno = saved;
}

}  // namespace

StopHandling::StopHandling(Restore restore, int windowChangeWake) {
  restoreStep = restore;
  wakeDescriptor = windowChangeWake;
  struct sigaction act {};
  act.sa_handler = onEndingSignal;
  sigemptyset(&act.sa_mask);
  for (int sig : endingSignals) sigaddset(&act.sa_mask, sig);
  for (std::size_t i = 0; i < endingSignals.size(); ++i) sigaction(endingSignals[i], &act, &previousEnding[i]);
  struct sigaction winch {};
  winch.sa_handler = onWindowChange;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &previousWindowChange);
}

StopHandling::~StopHandling() {
  for (std::size_t i = 0; i < endingSignals.size(); ++i) sigaction(endingSignals[i], &previousEnding[i], nullptr);
  sigaction(SIGWINCH, &previousWindowChange, nullptr);
  restoreStep = nullptr;
  wakeDescriptor = -1;
}

}  // namespace travex::platform
