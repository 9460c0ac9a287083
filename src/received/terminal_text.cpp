#include "received/terminal_text.h"

namespace billing::received {
namespace {

// The code point at `at` and its length in bytes (the text is UTF-8 from libxml2; a stray byte
// counts as one character).
char32_t codePointAt(std::string_view s, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (at + length > s.size()) length = 1;
  if (length == 1) return lead;
  char32_t c = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      length = 1;
      return lead;
    }
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  return c;
}

bool steers(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || (c >= 0x200E && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x061C;
}

std::size_t byteOfColumn(std::string_view s, std::size_t column) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < column && at < s.size(); ++n) {
    std::size_t length = 1;
    codePointAt(s, at, length);
    at += length;
  }
  return at;
}

// A blank that French typography does not break at: before a mark that never starts a line
// ("57,02 €", "taux : 2 %") and after an opening quote.
bool keepsTogether(std::string_view text, std::size_t blank) {
  static constexpr std::string_view kNeverFirst[] = {"€", "%", ":", ";", "!", "?", "»"};
  const std::string_view after = text.substr(blank + 1);
  for (const std::string_view mark : kNeverFirst)
    if (after.starts_with(mark)) return true;
  return text.substr(0, blank).ends_with("«");
}

}  // namespace

std::string terminalSafe(std::string_view utf8) {
  std::string out;
  bool blank = true;  // drops leading blanks and runs of them
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const char32_t c = codePointAt(utf8, at, length);
    const bool isBlank = c == ' ' || steers(c);
    if (isBlank) {
      if (!blank) out += ' ';
      blank = true;
    } else if (length == 1 && c >= 0x80) {
      out += '?';  // not UTF-8
      blank = false;
    } else {
      out.append(utf8.substr(at, length));
      blank = false;
    }
    at += length;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::size_t columnsOf(std::string_view utf8) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < utf8.size(); ++columns) {
    std::size_t length = 1;
    codePointAt(utf8, at, length);
    at += length;
  }
  return columns;
}

std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  if (width == 0) width = 1;
  while (columnsOf(text) > width) {
    const std::size_t limit = byteOfColumn(text, width);
    // The last blank within the width (or just after it) ends the line, one that typography
    // keeps if there is another.
    const std::size_t last = text.substr(0, limit + 1).rfind(' ');
    std::size_t cut = last;
    while (cut != std::string_view::npos && cut > 0 && keepsTogether(text, cut))
      cut = text.substr(0, cut).rfind(' ');
    if (cut == std::string_view::npos || cut == 0) cut = last;
    std::size_t next = cut + 1;
    if (cut == std::string_view::npos || cut == 0) {
      cut = limit;
      next = limit;
    }
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(next);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
  return lines;
}

std::string padded(std::string_view text, std::size_t width, Side side) {
  const std::size_t columns = columnsOf(text);
  const std::string fill(columns < width ? width - columns : 0, ' ');
  return side == Side::Left ? std::string(text) + fill : fill + std::string(text);
}

}  // namespace billing::received
