#include "platform/terminal/key_decoder.h"

#include <cstdint>

#include "platform/cp437.h"

namespace travex::platform {

namespace {

constexpr char esc = '\x1b';

Key fKey(int n) { return Key::extended(static_cast<std::uint8_t>(scan::f1 + n - 1)); }

bool isParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
// rxvt ends its modified keys with '$' (ESC [ 2 $ is Shift+Ins), which in
// output would be an intermediate byte: in key input it ends a sequence.
bool isFinalByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }

}  // namespace

const std::vector<TerminfoKey>& terminfoKeys() {
  static const std::vector<TerminfoKey> keys{
      {"kf1", fKey(1)},      {"kf2", fKey(2)},      {"kf3", fKey(3)},     {"kf4", fKey(4)},
      {"kf5", fKey(5)},      {"kf6", fKey(6)},      {"kf7", fKey(7)},     {"kf8", fKey(8)},
      {"kf9", fKey(9)},      {"kf10", fKey(10)},    {"khome", keyHome},   {"kcuu1", keyUp},
      {"kpp", keyPgUp},      {"kcub1", keyLeft},    {"kcuf1", keyRight},  {"kend", keyEnd},
      {"kcud1", keyDown},    {"knp", keyPgDn},      {"kich1", keyIns},    {"kdch1", keyDel},
      {"kent", keyEnter},    {"ka1", keyHome},      {"ka3", keyPgUp},     {"kc1", keyEnd},
      {"kc3", keyPgDn},
  };
  return keys;
}

const std::vector<KeySequence>& fallbackKeySequences() {
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> s{
        // Cursor keys, normal (CSI) and application (SS3) mode.
        {"\x1b[A", keyUp},      {"\x1b[B", keyDown},     {"\x1b[C", keyRight},   {"\x1b[D", keyLeft},
        {"\x1b[H", keyHome},    {"\x1b[F", keyEnd},      {"\x1bOA", keyUp},      {"\x1bOB", keyDown},
        {"\x1bOC", keyRight},   {"\x1bOD", keyLeft},     {"\x1bOH", keyHome},    {"\x1bOF", keyEnd},
        // The editing keypad, vt220 style; 7 and 8 are rxvt's Home and End.
        {"\x1b[1~", keyHome},   {"\x1b[2~", keyIns},     {"\x1b[3~", keyDel},    {"\x1b[4~", keyEnd},
        {"\x1b[5~", keyPgUp},   {"\x1b[6~", keyPgDn},    {"\x1b[7~", keyHome},   {"\x1b[8~", keyEnd},
        // Function keys: xterm's SS3 F1-F4, the vt220/rxvt numbers, the
        // Linux console's F1-F5.
        {"\x1bOP", fKey(1)},    {"\x1bOQ", fKey(2)},     {"\x1bOR", fKey(3)},    {"\x1bOS", fKey(4)},
        {"\x1b[11~", fKey(1)},  {"\x1b[12~", fKey(2)},   {"\x1b[13~", fKey(3)},  {"\x1b[14~", fKey(4)},
        {"\x1b[15~", fKey(5)},  {"\x1b[17~", fKey(6)},   {"\x1b[18~", fKey(7)},  {"\x1b[19~", fKey(8)},
        {"\x1b[20~", fKey(9)},  {"\x1b[21~", fKey(10)},  {"\x1b[[A", fKey(1)},   {"\x1b[[B", fKey(2)},
        {"\x1b[[C", fKey(3)},   {"\x1b[[D", fKey(4)},    {"\x1b[[E", fKey(5)},
        // The numeric keypad in application mode.
        {"\x1bOM", keyEnter},   {"\x1bOj", Key::character('*')}, {"\x1bOk", Key::character('+')},
        {"\x1bOl", Key::character(',')}, {"\x1bOm", Key::character('-')}, {"\x1bOn", Key::character('.')},
        {"\x1bOo", Key::character('/')}, {"\x1bOX", Key::character('=')},
    };
    for (char d = '0'; d <= '9'; ++d) {
      s.push_back({std::string("\x1bO") + static_cast<char>('p' + (d - '0')), Key::character(static_cast<std::uint8_t>(d))});
    }
    return s;
  }();
  return sequences;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> known) {
  for (KeySequence& k : known) {
    // Only escape sequences: a terminal's single-byte keys (kbs) mean what
    // the byte means anyway.
    if (k.bytes.size() >= 2 && k.bytes.size() <= keyLookAhead && k.bytes[0] == esc) table_.push_back(std::move(k));
  }
  for (const KeySequence& k : fallbackKeySequences()) table_.push_back(k);
}

void KeyDecoder::feed(std::string_view bytes) { buffer_.append(bytes); }

KeyDecoder::Match KeyDecoder::matchTable(std::size_t& length, Key& key) const {
  Match result = Match::none;
  for (const KeySequence& k : table_) {
    if (buffer_.size() >= k.bytes.size()) {
      // The first table entry wins: the terminal's own come first.
      if (result != Match::full && buffer_.compare(0, k.bytes.size(), k.bytes) == 0) {
        result = Match::full;
        length = k.bytes.size();
        key = k.key;
      }
    } else if (result == Match::none && k.bytes.compare(0, buffer_.size(), buffer_) == 0) {
      result = Match::partial;
    }
  }
  return result;
}

std::optional<Key> KeyDecoder::decodeEscape(bool timedOut) {
  if (buffer_.size() == 1) {
    if (!timedOut) return std::nullopt;
    buffer_.erase(0, 1);
    return keyEsc;
  }
  std::size_t length = 0;
  Key key;
  Match m = matchTable(length, key);
  if (m == Match::full) {
    buffer_.erase(0, length);
    return key;
  }
  if (m == Match::partial && !timedOut) return std::nullopt;

  const unsigned char second = static_cast<unsigned char>(buffer_[1]);
  if (second < 0x20 || second == 0x7F) {
    // Esc and then a control key (another Esc, Backspace, Enter) typed in
    // quick succession: the Esc key itself.
    buffer_.erase(0, 1);
    return keyEsc;
  }
  if (second == '[' || second == 'O') {
    // A control sequence that is no PC key (a modified key, F11, the keypad
    // centre): read it to its end and refuse it as a whole.
    std::size_t i = 2;
    if (second == '[' && buffer_.size() > 2 && buffer_[2] == '[') i = 3;  // Linux console ESC [ [ x
    for (; i < buffer_.size(); ++i) {
      unsigned char b = static_cast<unsigned char>(buffer_[i]);
      if (isFinalByte(b)) {
        buffer_.erase(0, i + 1);
        return Key::unknown();
      }
      if (!isParameterByte(b) && !isIntermediateByte(b)) {
        buffer_.erase(0, i);  // broken off: drop what came before
        return Key::unknown();
      }
    }
    if (timedOut || buffer_.size() >= keyLookAhead) {
      buffer_.clear();
      return Key::unknown();
    }
    return std::nullopt;
  }
  // Esc followed by a character: an Alt combination, which has no PC code
  // here.
  buffer_.erase(0, second < 0x80 ? 2 : 1);
  return Key::unknown();
}

std::optional<Key> KeyDecoder::decodeUtf8(bool timedOut) {
  const unsigned char lead = static_cast<unsigned char>(buffer_[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    buffer_.erase(0, 1);
    return Key::unknown();
  }
  std::size_t i = 1;
  for (; i < length && i < buffer_.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(buffer_[i]);
    if ((b & 0xC0) != 0x80) {
      buffer_.erase(0, i);
      return Key::unknown();
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (i < length) {
    if (!timedOut) return std::nullopt;
    buffer_.erase(0, i);
    return Key::unknown();
  }
  buffer_.erase(0, length);
  bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Key::unknown();
  std::optional<std::uint8_t> code = unicodeToCp437(cp);
  // A typed picture character (the glyphs of codes 1-31) is no control key.
  if (!code || *code < 0x20) return Key::unknown();
  return Key::character(*code);
}

std::optional<Key> KeyDecoder::next(std::chrono::milliseconds sinceLastByte) {
  if (buffer_.empty()) return std::nullopt;
  const bool timedOut = sinceLastByte >= escapeDelay;
  const unsigned char b = static_cast<unsigned char>(buffer_[0]);
  if (b == static_cast<unsigned char>(esc)) return decodeEscape(timedOut);
  if (b >= 0x80) return decodeUtf8(timedOut);
  buffer_.erase(0, 1);
  switch (b) {
    case 0x7F:
    case 0x08:
      return keyBackspace;
    case '\r':
    case '\n':
      return keyEnter;
    default:
      return Key::character(b);
  }
}

std::vector<Key> decodeAll(KeyDecoder& decoder, std::string_view bytes) {
  decoder.feed(bytes);
  std::vector<Key> keys;
  while (decoder.pending()) {
    std::optional<Key> key = decoder.next(std::chrono::milliseconds{0});
    if (!key) key = decoder.next(escapeDelay);
    if (key) keys.push_back(*key);
  }
  return keys;
}

}  // namespace travex::platform
