#include "einvoice/text.h"

#include "platform/terminal/cp437.h"

namespace billing::einvoice {

std::string_view trimmedText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string utf8Text(std::string_view cp437) {
  // A NUL byte cannot be typed, only left by a damaged file; XML has no such character, and the
  // text would end there: it stands as a blank.
  std::string bytes(cp437);
  for (char& c : bytes)
    if (c == '\0') c = ' ';
  return std::string(trimmedText(platform::cp437ToUtf8(bytes)));
}

bool isCleanUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t start = i;
    const char32_t c = platform::detail::decodeUtf8(text, i);
    if (c == 0xFFFD && !(b == 0xEF && i - start == 3)) return false;
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
    // Overlong forms and surrogates are not well formed.
    const std::size_t length = i - start;
    if ((length == 2 && c < 0x80) || (length == 3 && c < 0x800) || (length == 4 && c < 0x10000) ||
        (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
      return false;
  }
  return true;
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
