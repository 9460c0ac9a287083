#include "einvoice/text.h"

#include "io/settings_text.h"
#include "platform/terminal/cp437.h"

namespace billing::einvoice {

std::string utf8Text(std::string_view cp437) {
  // A NUL byte cannot be typed, only left by a damaged file; XML has no such character, and the
  // text would end there: it stands as a blank.
  std::string bytes(cp437);
  for (char& c : bytes)
    if (c == '\0') c = ' ';
  return std::string(io::trimmedText(platform::cp437ToUtf8(bytes)));
}

std::string foldedCase(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = platform::detail::decodeUtf8(utf8, i);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
    platform::appendUtf8(out, c);
  }
  return out;
}

}  // namespace billing::einvoice
