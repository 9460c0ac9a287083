/*
 * Converts text between code page 437 and UTF-8 at run time, one character at a time, through the
 * header's table and decoder.
 */
#include "platform/terminal/cp437.h"

namespace billing::platform {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 gives 0xC3 here, then 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  // Where char is signed, a byte from 0x80 up would be a negative index without the cast.
  for (char ch : cp437) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(ch)]);
  return out;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = unicodeToCp437(detail::decodeUtf8(utf8, i));
    // Control characters, line feed included, have no entry in the table and become '?' too.
    out += b ? static_cast<char>(*b) : '?';
  }
  return out;
}

}  // namespace billing::platform
