// The control strings as read from the terminfo entries of three kinds of terminal.
#include "platform/terminal/terminfo_controls.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>
// term.h defines a macro for every capability name: include it last.
#include <term.h>

using namespace billing;

namespace {

struct TerminalCase {
  const char* type;
  const char* moveTo;  // row 3, column 9
  const char* toColumn;
  const char* rightFive;
  const char* eraseFive;
  const char* yellow;
  const char* blueBackground;
  const char* normal;
  bool lastCellScrolls;
};

// xterm-256color: every control. vt100: no column address, no erase, no colours, and padding
// in its strings. ansi: writing its bottom-right cell scrolls, and erased cells stay in the
// terminal's own background.
const TerminalCase kCases[] = {
    {"xterm-256color", "\x1b[3;9H", "\x1b[9G", "\x1b[5C", "\x1b[5X", "\x1b[33m", "\x1b[44m",
     "\x1b(B\x1b[m", false},
    {"vt100", "\x1b[3;9H", "", "\x1b[5C", "", "", "", "\x1b[m\x0f", false},
    {"ansi", "\x1b[3;9H", "\x1b[9G", "\x1b[5C", "", "\x1b[33m", "\x1b[44m", "\x1b[0;10m", true},
};

TEST(TerminfoControls, ReadTheEntryOfTheTerminalInUse) {
  for (const TerminalCase& c : kCases) {
    SCOPED_TRACE(c.type);
    int error = 0;
    ASSERT_EQ(setupterm(c.type, STDOUT_FILENO, &error), OK) << "no terminfo entry";
    platform::TerminfoControls controls;
    EXPECT_EQ(controls.moveTo(2, 8), c.moveTo);
    EXPECT_EQ(controls.toColumn(8), c.toColumn);
    EXPECT_EQ(controls.right(5), c.rightFive);
    EXPECT_EQ(controls.eraseCharacters(5), c.eraseFive);
    EXPECT_EQ(controls.foreground(3), c.yellow);
    EXPECT_EQ(controls.background(4), c.blueBackground);
    EXPECT_EQ(controls.normal(), c.normal);
    EXPECT_EQ(controls.lastCellScrolls(), c.lastCellScrolls);
    del_curterm(cur_term);
  }
}

}  // namespace
