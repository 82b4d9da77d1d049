/*
 * Gives a running count of seconds from the steady clock and the local date as day/month/year
 * text.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace travex::platform {

double SystemClock::now() {
  // The epoch is arbitrary and setting the system time has no effect, so use differences between
  // readings, not a reading itself.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string SystemClock::dateText() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);  // read at once, on the main flow only
  if (local == nullptr) return {};
  char text[48];
  // tm_mon counts from 0 and tm_year from 1900.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", local->tm_mday, local->tm_mon + 1, local->tm_year + 1900);
  return text;
}

}  // namespace travex::platform
