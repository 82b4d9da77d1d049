// The one place where the program hears that it is being stopped from
// outside: Ctrl-C, Ctrl-Break, SIGTERM, SIGHUP, SIGQUIT, the console window
// closed, the user logging off. Files still being written are removed (a
// drawing cut short must not look complete), the console is given back by
// the restore step named here, and the program ends as documented for a
// stopped program (the signal itself on POSIX, which a shell shows as
// 128 + its number; status 130 on Windows).
#pragma once

namespace travex::platform {

class StopHandling {
 public:
  // Called from the handler. POSIX: async-signal-safe calls only. Windows:
  // runs on the system's handler thread while the main flow goes on.
  using Restore = void (*)() noexcept;

  // Installed for as long as the object lives; the handlers that were in
  // place before come back afterwards. `windowChangeWake` (POSIX, -1 for
  // none) is a descriptor that gets one byte at every window-size change.
  explicit StopHandling(Restore restore = nullptr, int windowChangeWake = -1);
  ~StopHandling();
  StopHandling(const StopHandling&) = delete;
  StopHandling& operator=(const StopHandling&) = delete;
};

}  // namespace travex::platform
