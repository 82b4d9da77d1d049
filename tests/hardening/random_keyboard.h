// A keyboard that types at random: every PC key, weighted so that a walk
// through the screens gets deep (digits and PgDn often, Esc rarely), drawn
// from a seeded std::mt19937 so that a run is reproducible from its seed.
// After its budget of random keys it sends a short closing sequence again
// and again until the program ends; a program that still wants keys after
// that is taken as hanging.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace travex::hardening {

// Thrown when the program keeps asking for keys after the closing sequence
// has been sent many times over. Not a std::exception, so that no handler
// of the program can take it for one of its own errors.
struct KeysNeverEnded {
  std::size_t keys = 0;
};

// A key as a short readable name: "'5'", "PgDn", "ext 60", "0x09".
inline std::string keyName(platform::Key key) {
  using namespace platform;
  if (key == keyEsc) return "Esc";
  if (key == keyEnter) return "Enter";
  if (key == keyBackspace) return "Bksp";
  if (!key.isExtended()) {
    if (key.code >= 32 && key.code < 127) return std::string("'") + static_cast<char>(key.code) + "'";
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", key.code);
    return text;
  }
  switch (key.scan) {
    case scan::f1: return "F1";
    case scan::home: return "Home";
    case scan::up: return "Up";
    case scan::pgUp: return "PgUp";
    case scan::left: return "Left";
    case scan::right: return "Right";
    case scan::end: return "End";
    case scan::down: return "Down";
    case scan::pgDn: return "PgDn";
    case scan::ins: return "Ins";
    case scan::del: return "Del";
    default: return "ext " + std::to_string(key.scan);
  }
}

class RandomKeyboard : public platform::Keyboard {
 public:
  // `observe` runs before every key is handed out, while the program waits
  // for it: the place where a test checks what the program shows and holds.
  RandomKeyboard(std::uint32_t seed, std::size_t randomKeys, std::function<void()> observe = {})
      : rng_(seed), budget_(randomKeys), observe_(std::move(observe)) {}

  platform::Key waitKey() override {
    if (observe_) observe_();
    platform::Key key = taken_ < budget_ ? randomKey() : closingKey();
    ++taken_;
    history_[taken_ % history_.size()] = key;
    return key;
  }

  // No key is ever waiting: a long drawing is never interrupted.
  std::optional<platform::Key> pollKey() override {
    if (observe_) observe_();
    return std::nullopt;
  }

  // Starts a new budget of random keys (a new session of the program).
  void refill(std::size_t randomKeys) {
    budget_ = taken_ + randomKeys;
    closing_ = 0;
  }

  // From the next key on, `key` comes with `percent` per cent more
  // likelihood (0: no key favoured).
  void favour(platform::Key key, unsigned percent) {
    favoured_ = key;
    favourPercent_ = percent;
  }

  std::size_t taken() const { return taken_; }
  bool closing() const { return taken_ >= budget_; }

  // The last keys handed out, oldest first.
  std::string recentKeys(std::size_t count = 40) const {
    std::string out;
    std::size_t first = taken_ > count ? taken_ - count + 1 : 1;
    for (std::size_t k = first; k <= taken_; ++k) {
      if (!out.empty()) out += ' ';
      out += keyName(history_[k % history_.size()]);
    }
    return out;
  }

 private:
  // Weights out of 1000.
  platform::Key randomKey() {
    using namespace platform;
    if (favourPercent_ > 0 && rng_() % 100 < favourPercent_) return favoured_;
    static constexpr std::string_view nameLetters =
        "ABCDEFGHILMNOPQRSTUVZWYJKXabcdefghilmnopqrstuvzwyjkx:\\";
    static constexpr std::array<Key, 7> editing{keyLeft, keyRight, keyHome, keyEnd, keyIns, keyDel, keyBackspace};
    std::uint32_t r = rng_() % 1000;
    std::uint32_t pick = rng_();
    auto below = [&r](std::uint32_t weight) {
      if (r < weight) return true;
      r -= weight;
      return false;
    };
    if (below(250)) return Key::character(static_cast<std::uint8_t>('0' + pick % 10));
    if (below(50)) return Key::character(pick % 2 ? '.' : '-');
    if (below(130)) return keyPgDn;
    if (below(30)) return keyPgUp;
    if (below(110)) return keyEnter;
    if (below(60)) return pick % 2 ? keyUp : keyDown;
    if (below(80)) return editing[pick % editing.size()];
    if (below(80)) return Key::character(static_cast<std::uint8_t>("SNsn"[pick % 4]));
    if (below(50)) return Key::character(static_cast<std::uint8_t>(nameLetters[pick % nameLetters.size()]));
    if (below(20)) return Key::character(' ');
    if (below(25)) return keyF1;
    if (below(15)) return Key::extended(static_cast<std::uint8_t>(scan::f2 + pick % (scan::f10 - scan::f2 + 1)));
    if (below(15)) return pick % 4 == 0 ? Key::unknown() : Key::extended(static_cast<std::uint8_t>(pick % 256));
    if (below(20)) {
      // Characters outside every kind but the free text: control codes
      // (not Backspace, Enter, Esc) and the upper half of code page 437.
      static constexpr std::array<std::uint8_t, 6> controls{1, 9, 10, 12, 26, 31};
      if (pick % 3 == 0) return Key::character(controls[(pick / 3) % controls.size()]);
      return Key::character(static_cast<std::uint8_t>(127 + pick % 129));
    }
    if (below(15)) return Key::character(static_cast<std::uint8_t>("!?,;_/()*+=&%$#@'\"<>[]{}|~^`"[pick % 29]));
    if (below(3)) return keyEsc;
    return Key::character(static_cast<std::uint8_t>('0' + pick % 10));
  }

  // Ends any state the program can be in: Enter leaves the continue prompt
  // and the elapsed-time wait, F1 closes the help window (or opens it, to be
  // closed by the next round), Home and Del empty the field, "S" answers a
  // yes/no question, Esc ends the program from any field.
  platform::Key closingKey() {
    using namespace platform;
    static constexpr std::array<Key, 3> start{keyEnter, keyF1, keyHome};
    static constexpr std::size_t dels = 40;  // more than the widest field (36 cells)
    static constexpr std::size_t roundLength = start.size() + dels + 2;
    std::size_t at = closing_ % roundLength;
    ++closing_;
    if (closing_ > 50 * roundLength) throw KeysNeverEnded{taken_};
    if (at < start.size()) return start[at];
    if (at < start.size() + dels) return keyDel;
    return at == start.size() + dels ? Key::character('S') : keyEsc;
  }

  std::mt19937 rng_;
  std::size_t budget_;
  std::size_t taken_ = 0;
  std::size_t closing_ = 0;
  std::function<void()> observe_;
  platform::Key favoured_{};
  unsigned favourPercent_ = 0;
  std::array<platform::Key, 64> history_{};
};

}  // namespace travex::hardening
