// The wall clock, read in seconds; injectable so that tests set the time.
#pragma once

namespace travex::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed origin, with sub-second resolution.
  virtual double now() = 0;
};

}  // namespace travex::platform
