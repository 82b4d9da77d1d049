#include "platform/background_thread.h"

#if !defined(_WIN32)
#include <signal.h>
#endif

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

}  // namespace travex::platform
