/*
 * Cuts a settings text into lines and sorts each one that is neither blank nor a comment into the
 * parsed lines or the faults, so a bad line does not stop those after it. The character tests
 * share one strict UTF-8 decoder, which moves the caller's index past what it read. A line's text
 * is tested before its form, so stored keys and values have passed that test, though tabs inside
 * them remain.
 */
#include "io/settings_text.h"

#include <cstdio>

namespace billing::io {

std::string_view trimmedText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

namespace {

// One character of strict UTF-8 at text[i] (no overlong form, no surrogate, nothing past
// U+10FFFF, every continuation byte there); advances i. Nothing for a broken sequence, which
// is never taken for a character, not even U+FFFD.
std::optional<char32_t> strictCharacter(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  std::size_t extra = 0;
  char32_t c = 0;
  // The smallest code point that needs this length: E0 80 80 decodes to 0, below 0x800, and is
  // refused after the loop as overlong.
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, c = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, c = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, c = lead & 0x07u, least = 0x10000;
  } else {
    return std::nullopt;
  }
  for (std::size_t k = 0; k < extra; ++k) {
    if (i >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[i]);
    // The index stays on a byte that is no continuation, so the next call reads it as a lead: in
    // C3 41, the 41 still decodes as A.
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    c = (c << 6) | (next & 0x3Fu);
    ++i;
  }
  if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return c;
}

// XML 1.0's characters, without the controls it allows (tab, line ends) and the C1 controls.
bool isFitCharacter(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
  return c != 0xFFFE && c != 0xFFFF;
}

struct Invisible {
  char32_t character;
  const char* name;
};
// These all pass isFitCharacter, so a text can be clean and still have characters to name here.
constexpr Invisible kInvisibles[] = {
    {0x00A0, "espace insécable"},
    {0x00AD, "trait d'union conditionnel"},
    {0x2007, "espace tabulaire"},
    {0x200B, "espace sans chasse"},
    {0x200C, "antiliant sans chasse"},
    {0x200D, "liant sans chasse"},
    {0x202F, "espace fine insécable"},
    {0x2060, "gluon de mots"},
    {0xFEFF, "indicateur d'ordre des octets"},
};

}  // namespace

bool isWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!strictCharacter(text, i)) return false;
  return true;
}

std::optional<char32_t> firstUnfitCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = strictCharacter(text, i);
    if (!c) return std::nullopt;
    if (!isFitCharacter(*c)) return c;
  }
  return std::nullopt;
}

bool isCleanUtf8(std::string_view text) {
  // firstUnfitCharacter also returns nothing at a broken sequence, so its answer alone would not
  // prove the text clean.
  return isWellFormedUtf8(text) && !firstUnfitCharacter(text);
}

std::string invisibleCharacters(std::string_view text) {
  std::string named;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = strictCharacter(text, i);
    // The decoder has already moved at least one byte, so skipping a broken sequence cannot loop
    // forever.
    if (!c) continue;
    for (const Invisible& invisible : kInvisibles) {
      if (invisible.character != *c) continue;
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
      const std::string one = std::string(code) + " (" + invisible.name + ")";
      // A character that occurs several times is named once, at its first place.
      if (named.find(one) == std::string::npos) named += (named.empty() ? "" : ", ") + one;
    }
  }
  return named;
}

namespace {

// The line's first fault of text, where a tab counts as a blank, as it does around keys and
// values.
std::optional<SettingFault> textFault(std::string_view line, char32_t& character) {
  // isFitCharacter refuses tabs, so the tests read a copy with blanks in their place.
  std::string untabbed(line);
  for (char& c : untabbed)
    if (c == '\t') c = ' ';
  if (!isWellFormedUtf8(untabbed)) return SettingFault::NotUtf8;
  if (const std::optional<char32_t> unfit = firstUnfitCharacter(untabbed)) {
    character = *unfit;
    return SettingFault::NotXmlText;
  }
  return std::nullopt;
}

}  // namespace

SettingText splitSettingText(std::string_view text) {
  SettingText split;
  int number = 0;
  while (!text.empty()) {
    // A line ends at LF, at CR LF, or at a CR alone (a file saved with old Mac line ends).
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view raw = text.substr(0, end);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    // CR LF must count as one line end; otherwise its LF would make an extra empty line and shift
    // the later numbers.
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
        text[next] == '\n')
      ++next;
    text.remove_prefix(next);
    ++number;
    // Left in place, the mark would become part of the first key or hide a '[' or '#'.
    if (number == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);  // a BOM
    const std::string_view line = trimmedText(raw);
    if (line.empty() || line.front() == '#') continue;
    char32_t character = 0;
    // Captures by reference, so it stores the character textFault has just set; for the other
    // faults that stays 0.
    const auto fault = [&](SettingFault why) {
      split.faults.push_back({number, why, std::string(line), character});
    };
    if (const std::optional<SettingFault> unfit = textFault(line, character)) {
      fault(*unfit);
    } else if (line.front() == '[') {
      // "[]" and "[ ]" give an empty name, the same fault as a missing bracket. "[a] # b" is one
      // too, as '#' opens a comment only at the start of a line.
      const std::string_view name = line.size() >= 2 && line.back() == ']'
                                        ? trimmedText(line.substr(1, line.size() - 2))
                                        : std::string_view();
      if (name.empty())
        fault(SettingFault::BadSection);
      else
        split.lines.push_back({number, true, std::string(name), {}});
    } else if (const std::size_t equals = line.find('='); equals == std::string_view::npos) {
      fault(SettingFault::NoEquals);
    } else {
      // The first '=' splits the line: "a = b=c" gives key "a" and value "b=c". An empty key or
      // value is stored as it is.
      split.lines.push_back({number, false, std::string(trimmedText(line.substr(0, equals))),
                             std::string(trimmedText(line.substr(equals + 1)))});
    }
  }
  return split;
}

}  // namespace billing::io
