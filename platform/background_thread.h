// A thread beside the program's main flow, for work that only waits on the
// operating system (a drawing's writes to its file).
#pragma once

#include <functional>
#include <thread>

namespace travex::platform {

// Starts `work` on a thread of its own in which every signal is blocked:
// the program's signal handlers keep running on its main flow, as they did
// before there was a second thread.
std::thread startBackgroundThread(std::function<void()> work);

}  // namespace travex::platform
