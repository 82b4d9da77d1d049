// The wall clock, read in seconds; injectable so that tests set the time.
#pragma once

#include <string>

namespace travex::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed origin, with sub-second resolution.
  virtual double now() = 0;
  // Today's date on the local calendar as dd/mm/yyyy, for the title block
  // of a printed sheet; "" where the clock knows no calendar.
  virtual std::string dateText() { return {}; }
};

}  // namespace travex::platform
