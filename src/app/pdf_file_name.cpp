#include "app/pdf_file_name.h"

namespace billing::app {

namespace {

constexpr std::size_t kLongestPart = 40;

// The letter without its accent of code page 437 bytes 0x80-0xA5 ('-' for the currency signs).
constexpr std::string_view kAccentedLetters = "CueaaaaceeeiiiAAEaAooouuyOU----faiounN";
static_assert(kAccentedLetters.size() == 0xA6 - 0x80);

char safeCharacter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return char(c);
  if (c >= 0x80 && c < 0xA6) return kAccentedLetters[c - 0x80];
  return '-';
}

std::string twoDigits(int n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }

// "2026-01-15"
std::string dateText(const platform::DateAndTime& when) {
  std::string text = std::to_string(when.year);
  for (int part : {when.month, when.day}) {
    text += '-';
    text += twoDigits(part);
  }
  return text;
}

// "093005" or "09:30:05"
std::string timeText(const platform::DateAndTime& when, std::string_view separator) {
  std::string text = twoDigits(when.time.hours);
  for (int part : {when.time.minutes, when.time.seconds}) {
    text += separator;
    text += twoDigits(part);
  }
  return text;
}

}  // namespace

std::string safeNamePart(std::string_view cp437) {
  std::string part;
  for (char ch : cp437) {
    const char safe = safeCharacter(static_cast<unsigned char>(ch));
    if (safe == '-' && (part.empty() || part.back() == '-')) continue;
    if (part.size() == kLongestPart) break;
    part += safe;
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part;
}

std::string pdfBaseName(const platform::DateAndTime& when, std::string_view kind,
                        std::string_view reference) {
  std::string name = dateText(when);
  name += '_';
  name += timeText(when, "");
  name += '_';
  name += kind;
  if (!reference.empty()) {
    name += '_';
    name += reference;
  }
  return name;
}

std::string isoDateTime(const platform::DateAndTime& when) {
  std::string text = dateText(when);
  text += 'T';
  text += timeText(when, ":");
  return text;
}

}  // namespace billing::app
