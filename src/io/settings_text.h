// The form of the working folder's settings files (efacture.conf, clients.conf, impression.conf):
// UTF-8 lines `clé = valeur` or `[section]`, '#' comments and blank lines, blanks (spaces, tabs)
// around keys and values dropped. This unit only splits the text; each file's reader knows its
// keys and says its faults in its own words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace billing::io {

// One meaningful line: a `clé = valeur` line, or a `[section]` line.
struct SettingLine {
  int number = 0;  // from 1
  bool section = false;
  std::string key;  // or the section's name
  std::string value;
};

// A line whose form is wrong, and why.
enum class SettingFault {
  NotUtf8,     // a key, value or section name that is not well-formed UTF-8
  NotXmlText,  // a character no XML document can hold: a control, U+FFFE, U+FFFF
  BadSection,  // a line starting with '[' that is no `[name]`
  NoEquals,    // a line that is neither a section nor `clé = valeur`
};
struct SettingFaultAt {
  int number = 0;
  SettingFault fault{};
  std::string line;        // the line, blanks at either end dropped
  char32_t character = 0;  // NotXmlText: the character
};

struct SettingText {
  std::vector<SettingLine> lines;
  std::vector<SettingFaultAt> faults;  // in line order, like `lines`
};

// Splits a settings file's whole text (a leading byte order mark accepted; lines end with LF,
// CR LF or CR alone).
SettingText splitSettingText(std::string_view text);

// The text without blanks (spaces, tabs) at either end.
std::string_view trimmedText(std::string_view text);

// Well-formed UTF-8 whose every character an XML 1.0 document can hold, with no control
// character (not even a tab or a line end).
bool isCleanUtf8(std::string_view text);

// The first character of well-formed UTF-8 `text` that isCleanUtf8 refuses, or nothing; nothing
// too for text that is not well-formed (see isWellFormedUtf8).
std::optional<char32_t> firstUnfitCharacter(std::string_view text);
bool isWellFormedUtf8(std::string_view text);

// "U+00A0 (espace insécable)": the invisible characters of `text` (no-break spaces, byte order
// marks, zero-width characters), named so that a sentence can show them; empty when none.
std::string invisibleCharacters(std::string_view text);

}  // namespace billing::io
