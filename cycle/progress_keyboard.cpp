/*
 * Puts a queue between the screens and the real keyboard: takeWaiting fills it without waiting,
 * waitKey and pollKey empty it oldest first before they turn to the keyboard, and takeEsc pulls an
 * Esc out from any place.
 */
#include "cycle/progress_keyboard.h"

#include <algorithm>

namespace travex {

void TypeAheadKeyboard::keep(const std::optional<platform::Key>& key) {
  // By now the key is off the keyboard, so one that finds the queue full is lost.
  if (key && kept_.size() < capacity) kept_.push_back(*key);
}

void TypeAheadKeyboard::takeWaiting() {
  // Every waiting key is taken in, so that an Esc behind others is seen.
  for (std::size_t taken = 0; taken < capacity; ++taken) {
    const std::optional<platform::Key> key = keys_.pollKey();
    if (!key) return;
    keep(key);
  }
}

platform::Key TypeAheadKeyboard::waitKey() {
  if (kept_.empty()) return keys_.waitKey();
  const platform::Key key = kept_.front();
  kept_.pop_front();
  return key;
}

std::optional<platform::Key> TypeAheadKeyboard::pollKey() {
  if (kept_.empty()) return keys_.pollKey();
  return waitKey();
}

bool TypeAheadKeyboard::takeEsc() {
  const auto esc = std::find(kept_.begin(), kept_.end(), platform::keyEsc);
  if (esc == kept_.end()) return false;
  kept_.erase(esc);
  return true;
}

}  // namespace travex
