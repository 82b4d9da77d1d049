// Terminal input bytes decoded to PC keys. Pure code: bytes go in as they
// arrive, keys come out; the time since the last byte is passed in, so that
// a lone Esc is told from the start of a key sequence without a clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keyboard.h"

namespace travex::platform {

// How long an Esc waits for the rest of a key sequence before it counts as
// the Esc key itself.
inline constexpr std::chrono::milliseconds escapeDelay{25};

// The longest key sequence looked at; a longer one is dropped as unknown.
inline constexpr std::size_t keyLookAhead = 16;

struct KeySequence {
  std::string bytes;
  Key key;
};

// The PC keys that terminfo names (kf1..kf10, khome, kcuu1, ...), by their
// terminfo capability name; the backend reads their strings from terminfo.
struct TerminfoKey {
  const char* capability;
  Key key;
};
const std::vector<TerminfoKey>& terminfoKeys();

// Sequences that xterm and its descendants, tmux, screen, rxvt and the Linux
// console send, whatever the terminfo entry in use says.
const std::vector<KeySequence>& fallbackKeySequences();

class KeyDecoder {
 public:
  // `known` are the terminal's own sequences (from terminfo); they come
  // before the fallbacks.
  explicit KeyDecoder(std::vector<KeySequence> known = {});

  void feed(std::string_view bytes);

  // The next complete key, if any. `sinceLastByte` is the time since the
  // last byte was fed: a sequence still incomplete after `escapeDelay` is
  // decided as it stands (a lone Esc is the Esc key).
  std::optional<Key> next(std::chrono::milliseconds sinceLastByte = std::chrono::milliseconds{0});

  // True while bytes are held that do not yet make a key.
  bool pending() const { return !buffer_.empty(); }
  void clear() { buffer_.clear(); }

 private:
  enum class Match { none, partial, full };
  Match matchTable(std::size_t& length, Key& key) const;
  std::optional<Key> decodeEscape(bool timedOut);
  std::optional<Key> decodeUtf8(bool timedOut);

  std::vector<KeySequence> table_;
  std::string buffer_;
};

// All keys in a byte string, as if it arrived at once and then nothing more
// came (tests, diagnostics).
std::vector<Key> decodeAll(KeyDecoder& decoder, std::string_view bytes);

}  // namespace travex::platform
