#include "platform/background_thread.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#include <signal.h>
#endif

#include <bit>

namespace travex::platform {

std::thread startBackgroundThread(std::function<void()> work) {
#if defined(_WIN32)
  return std::thread(std::move(work));
#else
  // A new thread starts with the signal mask of the thread that makes it.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  std::thread thread(std::move(work));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return thread;
#endif
}

unsigned availableProcessors() {
#if defined(_WIN32)
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0)
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
#elif defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

}  // namespace travex::platform
