// Turns what the curses keyboard read reports into the program's keys: the keys it knows by
// name, typed characters in code page 437, function keys as "other", and what it refuses.
#pragma once

#include <cwchar>
#include <optional>

#include "platform/terminal/console.h"

namespace billing::platform {

// Decodes one result of get_wch: `status` is its return code (OK or KEY_CODE_YES), `value` the
// character or key code it stored. Nothing means the key is refused (the caller beeps): a control
// character, a character that code page 437 does not have, or one whose byte there is a control
// byte (0x00-0x1F, 0x7F). The caller handles ERR and
// KEY_RESIZE itself.
std::optional<Key> decodeKey(int status, wint_t value);

}  // namespace billing::platform
