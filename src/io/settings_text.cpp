#include "io/settings_text.h"

#include "platform/terminal/cp437.h"

namespace billing::io {

std::string_view trimmedText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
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

namespace {

// Clean UTF-8 where a tab counts as a blank, as it does around keys and values.
bool cleanLine(std::string_view line) {
  for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;
       line.remove_prefix(tab + 1))
    if (!isCleanUtf8(line.substr(0, tab))) return false;
  return isCleanUtf8(line);
}

}  // namespace

SettingText splitSettingText(std::string_view text) {
  SettingText split;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (number == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);  // a BOM
    const std::string_view line = trimmedText(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto fault = [&](SettingFault why) {
      split.faults.push_back({number, why, std::string(line)});
    };
    if (!cleanLine(line)) {
      fault(SettingFault::NotUtf8);
    } else if (line.front() == '[') {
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
      split.lines.push_back({number, false, std::string(trimmedText(line.substr(0, equals))),
                             std::string(trimmedText(line.substr(equals + 1)))});
    }
  }
  return split;
}

}  // namespace billing::io
