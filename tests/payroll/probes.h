// Reading back what an operation left on the screen, in a file or on the printer, and the keys
// of a user who answers the prompts and presses a key at each wait.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/scripted_user.h"
#include "screen/screen.h"

using namespace billing;

namespace testsupport {

// The characters of `row` from `column` to the end of the row, trailing blanks dropped.
inline std::string textFrom(const screen::Screen& s, int row, int column) {
  std::string text(s.rowText(row).substr(column - 1));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// `length` characters of `row` from `column`, blanks included.
inline std::string textAt(const screen::Screen& s, int row, int column, std::size_t length) {
  return std::string(s.rowText(row).substr(column - 1, length));
}

// A text expected at a row, in one foreground colour.
struct ColouredText {
  int row;
  std::string text;
  int foreground;
};

// Each text at its row from `column`, its first and last characters in its colour.
inline void expectColouredTexts(const screen::Screen& s, int column,
                                std::span<const ColouredText> texts) {
  for (const ColouredText& t : texts) {
    EXPECT_EQ(textAt(s, t.row, column, t.text.size()), t.text) << "row " << t.row;
    EXPECT_EQ(s.cell(t.row, column).fg, t.foreground) << "row " << t.row;
    EXPECT_EQ(s.cell(t.row, column + static_cast<int>(t.text.size()) - 1).fg, t.foreground)
        << "row " << t.row;
  }
}

// The lines of a file or a document, each without its CR LF; a last line without one is marked.
inline std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Answers typed one after the other, each ended by Enter.
inline void typeAnswers(ScriptedUser& user, std::initializer_list<std::string_view> answers) {
  for (std::string_view answer : answers) user.answer(answer);
}

// Any key, for a wait animation or a stop message.
inline void pressAKey(ScriptedUser& user) { user.press(platform::KeyKind::Escape); }

}  // namespace testsupport
