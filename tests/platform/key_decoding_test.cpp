/*
 * Runs a table of curses status and value pairs through decodeKey and compares each result with
 * the expected key or refusal. The status decides how the value is read: KEY_CODE_YES marks a
 * curses key code, OK a character, ERR a failed read. Characters come in as wide values and go out
 * as single code page bytes, so L'é' must give 130.
 */
#include "platform/terminal/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>

using namespace billing;

namespace {

using billing::platform::Key;
using billing::platform::KeyKind;

struct KeyCase {
  const char* what;
  int status;
  wint_t value;
  std::optional<Key> expected;  // nothing: refused with a beep
};

constexpr std::optional<Key> kRefused = std::nullopt;
// The byte is 0 for a key that is not a character, and the test compares it too, so the decoder
// must leave ch at 0 there.
constexpr Key named(KeyKind kind) { return Key{kind, 0}; }
constexpr Key character(unsigned char byte) { return Key{KeyKind::Character, byte}; }

const KeyCase kKeyCases[] = {
    {"up", KEY_CODE_YES, KEY_UP, named(KeyKind::Up)},
    {"down", KEY_CODE_YES, KEY_DOWN, named(KeyKind::Down)},
    {"left", KEY_CODE_YES, KEY_LEFT, named(KeyKind::Left)},
    {"right", KEY_CODE_YES, KEY_RIGHT, named(KeyKind::Right)},
    {"keypad enter", KEY_CODE_YES, KEY_ENTER, named(KeyKind::Enter)},
    {"line feed", OK, L'\n', named(KeyKind::Enter)},
    {"carriage return", OK, L'\r', named(KeyKind::Enter)},
    {"escape", OK, 0x1B, named(KeyKind::Escape)},
    {"backspace key", KEY_CODE_YES, KEY_BACKSPACE, named(KeyKind::Backspace)},
    {"DEL byte", OK, 0x7F, named(KeyKind::Backspace)},
    {"Ctrl-H", OK, 0x08, named(KeyKind::Backspace)},
    {"delete", KEY_CODE_YES, KEY_DC, named(KeyKind::Delete)},
    {"home", KEY_CODE_YES, KEY_HOME, named(KeyKind::Home)},
    {"end", KEY_CODE_YES, KEY_END, named(KeyKind::End)},
    {"function key", KEY_CODE_YES, static_cast<wint_t>(KEY_F(1)), named(KeyKind::Other)},
    {"page down", KEY_CODE_YES, KEY_NPAGE, named(KeyKind::Other)},
    {"letter", OK, L'a', character('a')},
    {"blank", OK, L' ', character(' ')},
    {"e acute", OK, L'é', character(130)},
    {"degree sign", OK, L'°', character(248)},
    {"double line", OK, L'═', character(205)},
    {"no-break space", OK, 0xA0, character(255)},
    {"euro sign, not in the code page", OK, L'€', kRefused},
    {"Ctrl-A", OK, 0x01, kRefused},
    {"tab", OK, L'\t', kRefused},
    {"C1 control", OK, 0x85, kRefused},
    {"smiley glyph of byte 1", OK, 0x263A, kRefused},
    {"house glyph of byte 127", OK, 0x2302, kRefused},
    {"read error", ERR, 0, kRefused},
};

TEST(KeyDecoding, EachInputGivesItsKeyOrIsRefused) {
  for (const KeyCase& c : kKeyCases) {
    std::optional<Key> got = platform::decodeKey(c.status, c.value);
    // Stops the test at the first row where only one side holds a key; past this line a key in got
    // means c.expected has one as well, so dereferencing it below is valid.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (got) {
      EXPECT_EQ(got->kind, c.expected->kind) << c.what;
      EXPECT_EQ(got->ch, c.expected->ch) << c.what;
    }
  }
}

}  // namespace
