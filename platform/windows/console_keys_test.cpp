// Key events of the Win32 console as PC keys: what a real console and
// Wine's console in a terminal deliver.
#include "platform/windows/console_keys.h"

#include <gtest/gtest.h>

namespace travex::platform {
namespace {

constexpr std::uint32_t leftAlt = 0x0002;
// The key does not depend on controlKeys: rows with and without this flag are decoded alike.
constexpr std::uint32_t enhanced = 0x0100;

// Character 0 in each event takes pcKeyOf past its character branch to the scan code. Scans 87 and
// 88 become codes 133 and 134; with scan 0 the virtual key decides, so 0x70 gives scan::f1 + 0.
TEST(ConsoleKeys, ExtendedKeysComeByTheirScanCode) {
  const struct {
    std::uint16_t virtualKey;
    std::uint16_t scan;
    std::uint32_t control;
    Key key;
  } cases[] = {
      {0x70, 59, 0, keyF1},  {0x79, 68, 0, Key::extended(68)}, {0x24, 71, enhanced, keyHome}, {0x26, 72, enhanced, keyUp},
      {0x21, 73, enhanced, keyPgUp}, {0x25, 75, 0, keyLeft}, {0x27, 77, enhanced, keyRight}, {0x23, 79, enhanced, keyEnd},
      {0x28, 80, 0, keyDown}, {0x22, 81, enhanced, keyPgDn}, {0x2D, 82, enhanced, keyIns}, {0x2E, 83, enhanced, keyDel},
      {0x7A, 87, 0, Key::extended(133)}, {0x7B, 88, 0, Key::extended(134)},
      // Wine leaves the scan code out of some terminal sequences.
      {0x24, 0, 0, keyHome}, {0x23, 0, 0, keyEnd}, {0x70, 0, 0, keyF1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pcKeyOf({true, c.virtualKey, c.scan, 0, c.control}), c.key) << "scan " << c.scan;
  }
}

// A non-zero character wins over the scan code: u'à' with scan 40 gives 0x85. With character 0,
// Esc, Enter and Backspace must be caught by virtual key before the scan code is used, or Esc
// would become Key::extended(1). The euro sign has no code in page 437, and 0xD83D is half of a
// surrogate pair.
TEST(ConsoleKeys, CharactersComeThroughCodePage437) {
  const struct {
    std::uint16_t virtualKey;
    std::uint16_t scan;
    char16_t character;
    Key key;
  } cases[] = {
      {0x41, 30, u'a', Key::character('a')},      {0x41, 30, u'A', Key::character('A')},
      {0x31, 2, u'1', Key::character('1')},       {0xBD, 12, u'-', Key::character('-')},
      {0xDE, 40, u'à', Key::character(0x85)},     {0xBA, 26, u'è', Key::character(0x8A)},
      {0x08, 14, 8, keyBackspace},                {0x0D, 28, 13, keyEnter},
      {0x1B, 1, 27, keyEsc},                      {0x09, 15, 9, Key::character(9)},
      {0x1B, 1, 0, keyEsc},  // Wine's Esc has no character
      {0x0D, 28, 0, keyEnter},                    {0x08, 14, 0, keyBackspace},
      {0x45, 18, u'€', Key::unknown()},           {0, 0, 0xD83D, Key::unknown()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pcKeyOf({true, c.virtualKey, c.scan, c.character, 0}), c.key) << "character " << int(c.character);
  }
}

TEST(ConsoleKeys, ReleasesAndLoneModifiersAreNoKeys) {
  // A release gives nothing even when it carries a character, unless the key is Alt.
  EXPECT_EQ(pcKeyOf({false, 0x41, 30, u'a', 0}), std::nullopt);
  EXPECT_EQ(pcKeyOf({false, 0x70, 59, 0, 0}), std::nullopt);
  // Scan 42 is not zero, so without the earlier modifier check these presses would come out as
  // Key::extended(42). 0xA0 and 0xA5 are the ends of the range of left and right modifiers.
  for (std::uint16_t vk : {0x10, 0x11, 0x12, 0x14, 0x90, 0x91, 0xA0, 0xA1, 0xA2, 0xA5, 0x5B}) {
    EXPECT_EQ(pcKeyOf({true, vk, 42, 0, 0}), std::nullopt) << "virtual key " << vk;
  }
  // A press with no information is still a press: it gives the unknown key, not nullopt.
  EXPECT_EQ(pcKeyOf({true, 0, 0, 0, 0}), Key::unknown()) << "a sequence the console did not know";
}

TEST(ConsoleKeys, AltWithKeypadDigitsGivesTheCharacterOnRelease) {
  EXPECT_EQ(pcKeyOf({true, 0x12, 56, 0, leftAlt}), std::nullopt);
  // No state is kept between the two events; the release alone carries the character.
  EXPECT_EQ(pcKeyOf({false, 0x12, 56, u'ù', 0}), Key::character(0x97));
}

}  // namespace
}  // namespace travex::platform
