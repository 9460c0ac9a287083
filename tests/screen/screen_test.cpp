/*
 * Checks where text lands on the screen, when it wraps or scrolls, and which colours its cells
 * take. Each test builds its own Screen, so the tests share no state and can run in any order.
 * Positions count from 1, on 25 rows of 80 columns, while the row strings compared here count from
 * 0.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <string>

using namespace billing;
using billing::platform::PcColour;

namespace {

using billing::screen::Screen;

std::string row(const Screen& s, int r) { return std::string(s.rowText(r)); }

TEST(ScreenWriting, ItemThatDoesNotFitStartsOnNextRow) {
  Screen s;
  s.locate(3, 75);
  s.write("abcdefgh");  // 8 characters, 6 columns left
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(row(s, 4).substr(0, 8), "abcdefgh");
  // Index 74 is column 75: the six columns the item did not fit in stay blank.
  EXPECT_EQ(row(s, 3).substr(74), std::string(6, ' '));
}

TEST(ScreenWriting, ItemThatFitsExactlyStaysAndCursorGoesPastTheEnd) {
  Screen s;
  s.locate(3, 75);
  s.write("abcdef");
  EXPECT_EQ(row(s, 3).substr(74), "abcdef");
  EXPECT_EQ(s.row(), 3);
  // 75 + 6 = 81: the cursor rests one past the last column, and the move to row 4 waits for the
  // next character.
  EXPECT_EQ(s.column(), 81);
  s.write("x");  // the next character moves to the next row first
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.cell(4, 1).ch, 'x');
}

TEST(ScreenWriting, LongTextFromColumnOneWrapsOverRows) {
  Screen s;
  s.locate(5, 1);
  s.write(std::string(100, 'a'));
  EXPECT_EQ(row(s, 5), std::string(80, 'a'));
  // 100 - 80 leaves 20 characters for row 6; the space after them shows that the text ends there.
  EXPECT_EQ(row(s, 6).substr(0, 21), std::string(20, 'a') + " ");
}

TEST(ScreenWriting, FillingRow25DoesNotScroll) {
  Screen s;
  s.locate(1, 1);
  s.write("top");
  s.locate(25, 1);
  s.write(std::string(80, 'z'));
  // A scroll after the 80th character would have pushed this text off row 1.
  EXPECT_EQ(row(s, 1).substr(0, 3), "top");
  EXPECT_EQ(row(s, 25), std::string(80, 'z'));
  EXPECT_EQ(s.row(), 25);
}

TEST(ScreenWriting, LineBreakOnLastRowScrollsOnlyTheWindow) {
  Screen s;
  s.locate(1, 1);
  s.write("bar");
  s.locate(25, 1);
  s.write("help");
  s.setWindow(2, 24);
  s.locate(2, 1);
  s.write("second");
  s.locate(24, 1);
  // The line break on the window's last row moves rows 2 to 24 up by one: "last" goes to row 23,
  // "second" leaves the window and row 24 comes in blank. Rows 1 and 25 lie outside and keep their
  // text.
  s.writeLine("last");
  EXPECT_EQ(row(s, 1).substr(0, 3), "bar");
  EXPECT_EQ(row(s, 25).substr(0, 4), "help");
  EXPECT_EQ(row(s, 23).substr(0, 4), "last");
  EXPECT_EQ(row(s, 24), std::string(80, ' '));
  EXPECT_NE(row(s, 2).substr(0, 6), "second");
  EXPECT_EQ(s.row(), 24);
}

TEST(ScreenWriting, CursorPlacedAtColumn81WritesOnTheNextRow) {
  Screen s;
  s.locate(7, 81);
  EXPECT_EQ(s.column(), 81);
  s.write("x");
  EXPECT_EQ(s.cell(8, 1).ch, 'x');
  EXPECT_EQ(s.cell(7, 80).ch, ' ');
  EXPECT_EQ(s.row(), 8);
  EXPECT_EQ(s.column(), 2);
}

// Below the window a line break only moves the cursor down: the window keeps its rows, and on
// row 25 the cursor stays where it is.
TEST(ScreenWriting, LineBreakBelowTheWindowDoesNotScrollIt) {
  Screen s;
  s.setWindow(2, 20);
  s.locate(2, 1);
  s.write("top of window");
  s.locate(20, 1);
  s.write("bottom of window");
  s.locate(22, 1);
  s.newLine();
  EXPECT_EQ(s.row(), 23);
  s.locate(25, 1);
  s.newLine();
  EXPECT_EQ(s.row(), 25);
  EXPECT_EQ(row(s, 2).substr(0, 13), "top of window");
  EXPECT_EQ(row(s, 20).substr(0, 16), "bottom of window");
}

TEST(ScreenColours, BackgroundAboveSevenShowsMinusEight) {
  Screen s;
  s.setColours(PcColour::Yellow, PcColour::LightBlue);
  s.locate(1, 1);
  s.write("a");
  EXPECT_EQ(s.cell(1, 1).fg, 14);
  // LightBlue is 9, which shows as 9 - 8 = 1.
  EXPECT_EQ(s.cell(1, 1).bg, 1);
  s.setForeground(PcColour::Cyan);  // the background stays
  s.write("b");
  EXPECT_EQ(s.cell(1, 2).fg, 3);
  EXPECT_EQ(s.cell(1, 2).bg, 1);
}

TEST(ScreenClearing, ClearWindowKeepsOtherRows) {
  Screen s;
  s.locate(1, 1);
  s.write("bar");
  s.setWindow(2, 24);
  s.setColours(PcColour::LightGrey, PcColour::Brown);
  s.clearWindow();
  EXPECT_EQ(row(s, 1).substr(0, 3), "bar");
  EXPECT_EQ(s.cell(2, 1).bg, 6);
  EXPECT_EQ(s.cell(24, 80).bg, 6);
  // Row 25 is outside the window, so it keeps the background of a new screen.
  EXPECT_EQ(s.cell(25, 1).bg, 0);
}

}  // namespace
