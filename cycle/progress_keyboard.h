// The keyboard of the main cycle: keys typed while a drawing is written are
// kept for the screens that follow, as a PC keyboard buffer keeps them,
// while the drawing's progress looks among them for Esc.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/keyboard.h"

namespace travex {

class TypeAheadKeyboard : public platform::Keyboard {
 public:
  explicit TypeAheadKeyboard(platform::Keyboard& keys) : keys_(keys) {}

  platform::Key waitKey() override;
  std::optional<platform::Key> pollKey() override;

  // Takes in the keys waiting and keeps them.
  void takeWaiting();
  // Takes the first Esc among the kept keys; the others stay.
  bool takeEsc();

  // As many keys as a PC keyboard buffer holds; more are dropped.
  static constexpr std::size_t capacity = 15;

 private:
  void keep(const std::optional<platform::Key>& key);

  platform::Keyboard& keys_;
  std::deque<platform::Key> kept_;
};

}  // namespace travex
