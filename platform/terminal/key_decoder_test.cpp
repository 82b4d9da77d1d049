/*
 * Feeds the decoder the bytes that terminals send and compares the keys that come out. A table of
 * cases runs each byte string through decodeAll with the fallback sequences alone. The single
 * tests below call feed and next themselves, because they depend on how the bytes are split and
 * how much time is said to have passed. Time is a plain argument, so nothing here sleeps.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>
#include <ostream>

namespace travex::platform {
namespace {

using std::chrono::milliseconds;

// Keys are compared in this text form so that a failure shows the code and scan numbers of both
// lists.
std::string describe(const std::vector<Key>& keys) {
  std::string s;
  for (const Key& k : keys) s += "(" + std::to_string(k.code) + "," + std::to_string(k.scan) + ")";
  return s;
}

// In the byte strings a hex escape takes in every hex digit that follows, so a literal is split
// before such a character, as in "\xac" "a".
struct Case {
  const char* terminal;
  std::string bytes;
  std::vector<Key> keys;
};
// GoogleTest finds this by argument-dependent lookup and prints the description instead of the
// structure's contents.
void PrintTo(const Case& c, std::ostream* out) { *out << c.terminal; }

Key ch(char c) { return Key::character(static_cast<std::uint8_t>(c)); }
// F1 is scan code 59 and F10 is 68. The number is written out rather than taken from scan::f1, so
// a wrong constant there would show.
Key f(int n) { return Key::extended(static_cast<std::uint8_t>(58 + n)); }

// What each terminal sends for the PC keys, with no terminfo entry given:
// the fallbacks alone must understand every one of them.
const std::vector<Case> terminalCases{
    {"xterm normal cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F", {keyUp, keyDown, keyRight, keyLeft, keyHome, keyEnd}},
    {"xterm application cursor keys", "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF", {keyUp, keyDown, keyRight, keyLeft, keyHome, keyEnd}},
    {"xterm editing keypad", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {keyIns, keyDel, keyPgUp, keyPgDn}},
    {"xterm F1-F10", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10)}},
    {"xterm keypad Enter (application keypad)", "\x1bOM", {keyEnter}},
    {"xterm keypad digits (application keypad)", "\x1bOp\x1bOy\x1bOn\x1bOk", {ch('0'), ch('9'), ch('.'), ch('+')}},
    {"tmux and screen Home End", "\x1b[1~\x1b[4~", {keyHome, keyEnd}},
    {"rxvt Home End", "\x1b[7~\x1b[8~", {keyHome, keyEnd}},
    {"rxvt and vt220 F1-F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {f(1), f(2), f(3), f(4), f(5)}},
    {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {f(1), f(2), f(3), f(4), f(5)}},
    {"Linux console arrows and PgDn", "\x1b[A\x1b[6~", {keyUp, keyPgDn}},
    {"Backspace as DEL and as BS", "\x7f\x08", {keyBackspace, keyBackspace}},
    {"Enter as CR and as LF", "\r\n", {keyEnter, keyEnter}},
    {"plain text", "a1 Z", {ch('a'), ch('1'), ch(' '), ch('Z')}},
    {"UTF-8 accented letters", "\xc3\xa0\xc3\xa8\xc3\xb9", {Key::character(133), Key::character(138), Key::character(151)}},
    {"UTF-8 with no code page 437 code", "\xe2\x82\xac" "a", {Key::unknown(), ch('a')}},
    {"invalid UTF-8", "\xff\xc3(", {Key::unknown(), Key::unknown(), ch('(')}},
    {"a typed picture character is no control key", "\xe2\x98\xba", {Key::unknown()}},
    {"xterm modified keys are refused whole", "\x1b[1;5A\x1b[5;2~\x1b[1;2P\x1bO2Px", {Key::unknown(), Key::unknown(), Key::unknown(), Key::unknown(), ch('x')}},
    {"rxvt modified keys are refused whole", "\x1b[2$\x1b[3^\x1b[a\x1bOa", {Key::unknown(), Key::unknown(), Key::unknown(), Key::unknown()}},
    {"F11 F12 have no code here", "\x1b[23~\x1b[24~", {Key::unknown(), Key::unknown()}},
    {"Alt+letter is refused", "\x1bx" "y", {Key::unknown(), ch('y')}},
    {"Esc then a control key at once", "\x1b\x1b\x1b\x7f\x1b\r", {keyEsc, keyEsc, keyEsc, keyBackspace, keyEsc, keyEnter}},
    {"lone Esc at the end", "a\x1b", {ch('a'), keyEsc}},
};

// Empty because each case builds its own decoder; it only carries the parameter type.
class TerminalBytes : public ::testing::TestWithParam<Case> {};

TEST_P(TerminalBytes, DecodeToPcKeys) {
  KeyDecoder decoder;
  // decodeAll asks again with escapeDelay when a key is undecided, which is how the lone Esc at
  // the end of a string becomes keyEsc.
  EXPECT_EQ(describe(decodeAll(decoder, GetParam().bytes)), describe(GetParam().keys)) << GetParam().terminal;
  EXPECT_FALSE(decoder.pending());
}

// The case's description as a test name: letters and digits, the rest "_".
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest wants unique parameter names, so two descriptions must differ in more than
  // punctuation.
  std::string name = info.param.terminal;
  for (char& c : name) {
    // The cast matters: isalnum is undefined for a negative char.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalBytes, ::testing::ValuesIn(terminalCases), caseName);

// Tests both sides of the limit: next compares with >=, so 24 ms still waits and 25 ms decides.
TEST(KeyDecoder, LoneEscWaitsForTheEscapeDelayOnly) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(milliseconds{0}), std::nullopt);
  EXPECT_EQ(decoder.next(milliseconds{24}), std::nullopt);
  EXPECT_EQ(decoder.next(milliseconds{25}), keyEsc);
  EXPECT_FALSE(decoder.pending());
}

// An undecided next must leave the bytes in the buffer, since the later feed calls append to them.
// ESC [ and ESC [ 6 are both beginnings of table entries, hence the waiting.
TEST(KeyDecoder, SequenceSplitAcrossReadsIsJoined) {
  KeyDecoder decoder;
  decoder.feed("\x1b[");
  EXPECT_EQ(decoder.next(milliseconds{1}), std::nullopt);
  decoder.feed("6");
  EXPECT_EQ(decoder.next(milliseconds{1}), std::nullopt);
  decoder.feed("~");
  EXPECT_EQ(decoder.next(milliseconds{0}), keyPgDn);

  // The same for UTF-8: lead C3 gives 3, and A0 adds 0x20, so 3 x 64 + 32 = 0xE0, which is code
  // 133 in code page 437.
  decoder.feed("\xc3");
  EXPECT_EQ(decoder.next(milliseconds{1}), std::nullopt);
  decoder.feed("\xa0");
  EXPECT_EQ(decoder.next(milliseconds{0}), Key::character(133));
}

TEST(KeyDecoder, IncompleteSequenceAfterTheDelayIsRefusedNotHeld) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1");
  EXPECT_EQ(decoder.next(milliseconds{0}), std::nullopt);
  // The whole remainder becomes one unknown key, not an Esc followed by "[" and "1" as typed text.
  EXPECT_EQ(decoder.next(escapeDelay), Key::unknown());
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, EndlessSequenceIsDroppedAtTheLookAhead) {
  KeyDecoder decoder;
  // 42 bytes with no final byte, well over keyLookAhead (16), so the decoder gives up without
  // waiting for the delay.
  std::string bytes = "\x1b[" + std::string(40, '1');
  decoder.feed(bytes);
  EXPECT_EQ(decoder.next(milliseconds{0}), Key::unknown());
  // Nothing of it is held back: the next byte is a key of its own.
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(describe(decodeAll(decoder, "7")), describe({ch('7')}));
}

// The constructor puts the terminal's own sequences ahead of the fallbacks, and matchTable keeps
// the first full match. Without that order ESC [ 2 ~ would be Ins and ESC O q the keypad's 1.
TEST(KeyDecoder, TerminalsOwnSequencesComeFirst) {
  // A terminal whose terminfo gives F1 as ESC [ 2 ~ (unusual, but its word
  // counts) and End as ESC O q.
  KeyDecoder decoder({{"\x1b[2~", f(1)}, {"\x1bOq", keyEnd}, {"\x7f", keyDel}});
  // The DEL byte stays Backspace because the constructor takes in only sequences of two bytes or
  // more that start with Esc. ESC [ 3 ~ was not redefined, so the fallback still gives Del.
  EXPECT_EQ(describe(decodeAll(decoder, "\x1b[2~\x1bOq\x7f\x1b[3~")), describe({f(1), keyEnd, keyBackspace, keyDel}));
}

}  // namespace
}  // namespace travex::platform
