/*
 * Draws the operation frame over a screen left with text, a moved cursor and other colours, then
 * checks the beep, the pause, the cells and the state left for what is written next.
 */
#include "screen/operation_frame.h"

#include <gtest/gtest.h>

#include "support/memory_console.h"

using namespace billing;
using billing::platform::PcColour;

namespace {

TEST(OperationFrame, LeavesTheStateOperationsStartFrom) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  terminal.currentScheme = 6;  // screenBack 6, menuBack 9 (shows as 1)
  screen::Screen& s = terminal.screen();
  s.locate(12, 30);
  s.write("left over");
  s.setColours(PcColour::Brown, PcColour::LightBlue);  // as a pull-down menu leaves them

  screen::drawOperationFrame(terminal);

  EXPECT_EQ(console.beeps(), 1);
  // The console's clock starts at 0 and moves here only through delays, so this reading is the
  // whole pause, with no real waiting.
  EXPECT_EQ(console.nowMs(), screen::kOperationFramePause);
  for (int row : {1, 25}) {
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(s.cell(row, c).ch, ' ') << row << "," << c;
      ASSERT_EQ(s.cell(row, c).bg, 1);
    }
  }
  // Two nested frames in bright white; the inner one's interior is blank.
  const struct {
    int row, column;
    unsigned char ch;
  } corners[] = {{6, 15, 201}, {20, 65, 188}, {7, 17, 201}, {19, 63, 188}, {6, 65, 187}};
  for (const auto& c : corners) {
    EXPECT_EQ(s.cell(c.row, c.column).ch, c.ch) << c.row << "," << c.column;
    EXPECT_EQ(s.cell(c.row, c.column).fg, 15);
    EXPECT_EQ(s.cell(c.row, c.column).bg, 6);
  }
  // The inner corners stand at 7,17 and 19,63, so the interior is rows 8 to 18 and columns 18 to
  // 62.
  for (int r = 8; r <= 18; ++r) {
    for (int c = 18; c <= 62; ++c) {
      ASSERT_EQ(s.cell(r, c).ch, ' ') << r << "," << c;
      ASSERT_EQ(s.cell(r, c).bg, 6);
    }
  }
  EXPECT_EQ(s.foreground(), 11);
  EXPECT_EQ(s.background(), 6);
  EXPECT_EQ(s.windowTop(), 1);
  EXPECT_EQ(s.windowBottom(), 25);
}

}  // namespace
