#include "platform/terminal/key_decoding.h"

#include <curses.h>

#include <array>
#include <utility>

#include "platform/terminal/cp437.h"

namespace billing::platform {

namespace {

constexpr std::array<std::pair<int, KeyKind>, 11> kNamedKeyCodes = {{
    {KEY_UP, KeyKind::Up},
    {KEY_DOWN, KeyKind::Down},
    {KEY_LEFT, KeyKind::Left},
    {KEY_RIGHT, KeyKind::Right},
    {KEY_ENTER, KeyKind::Enter},
    {KEY_BACKSPACE, KeyKind::Backspace},
    {KEY_DC, KeyKind::Delete},
    {KEY_HOME, KeyKind::Home},
    {KEY_END, KeyKind::End},
    // The keypad's corner keys stand for Home and End on terminals that send them.
    {KEY_A1, KeyKind::Home},
    {KEY_C1, KeyKind::End},
}};

// The control characters that are keys; every other one is refused.
constexpr std::array<std::pair<wint_t, KeyKind>, 5> kNamedCharacters = {{
    {L'\n', KeyKind::Enter},
    {L'\r', KeyKind::Enter},
    {0x1B, KeyKind::Escape},
    {0x7F, KeyKind::Backspace},
    {0x08, KeyKind::Backspace},
}};

}  // namespace

std::optional<Key> decodeKey(int status, wint_t value) {
  if (status == KEY_CODE_YES) {
    for (auto [code, kind] : kNamedKeyCodes)
      if (static_cast<wint_t>(code) == value) return Key{kind, 0};
    return Key{KeyKind::Other, 0};
  }
  if (status != OK) return std::nullopt;
  for (auto [character, kind] : kNamedCharacters)
    if (character == value) return Key{kind, 0};
  // C0 and C1 control characters are never typed text (a field must not hold a CR or a LF).
  if (value < 0x20 || (value >= 0x80 && value < 0xA0)) return std::nullopt;
  auto byte = unicodeToCp437(static_cast<char32_t>(value));
  // The glyphs that stand for the control bytes (a typed ☺ would be byte 1, ⌂ byte 127) would
  // put control bytes into fields, files and print: refused as well.
  if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
  return Key{KeyKind::Character, *byte};
}

}  // namespace billing::platform
