/*
 * Checks the drawing routines by running them against an in-memory console and reading back the
 * cells, colours, cursor and window they leave. Each test builds its own Session, so no state
 * passes between tests. Rows, columns and string offsets recur throughout: cells count from 1 and
 * strings from 0, so substr(10) starts at column 11. The wait animation tests run on the console's
 * scripted keys and simulated milliseconds, which makes the number of steps exact.
 */
#include "screen/drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/line_layout.h"
#include "platform/terminal/cp437.h"
#include "support/memory_console.h"

using namespace billing;
using billing::platform::PcColour;

namespace {

using billing::platform::Key;
using billing::platform::KeyKind;

// A console that also keeps row 1 as it was presented at each delay, so that the steps of the
// wait animation can be seen one by one.
class RecordingConsole : public platform::MemoryConsole {
 public:
  void delay(int milliseconds) override {
    std::string row;
    for (int c = 1; c <= platform::kColumns; ++c) row += static_cast<char>(presented().at(1, c).ch);
    // Stored before the base class handles the delay, so entry i is the row as it stood when delay
    // i + 1 began.
    rowOneAtDelay.push_back(row);
    MemoryConsole::delay(milliseconds);
  }
  std::vector<std::string> rowOneAtDelay;
};

// Members initialise in declaration order: the terminal needs the console, and the screen
// reference needs the terminal. Keep this order.
struct Session {
  RecordingConsole console;
  screen::Terminal terminal{console};
  screen::Screen& screen = terminal.screen();

  std::string row(int r) { return platform::cp437ToUtf8(screen.rowText(r)); }
  // Columns `first` to `first + count - 1` of a row, as Unicode.
  std::string columns(int r, int first, int count) {
    // Cuts before converting, while one byte is still one column; in UTF-8 a frame character takes
    // three bytes and the offsets would drift.
    return platform::cp437ToUtf8(screen.rowText(r).substr(first - 1, count));
  }
};

// Takes a string, not a char, because characters such as "═" are several bytes long in UTF-8.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(DrawFrame, TwoRowFrameHasNoSides) {
  Session s;
  s.screen.setColours(PcColour::Cyan, PcColour::Black);
  // The arguments are top, left, bottom, right. Columns 11 to 70 make 60 cells: two corners and 58
  // bars, with 10 blanks on either side.
  screen::drawFrame(s.terminal, 3, 11, 4, 70);
  EXPECT_EQ(s.row(3).substr(10), "╔" + repeat("═", 58) + "╗" + std::string(10, ' '));
  EXPECT_EQ(s.row(4).substr(10), "╚" + repeat("═", 58) + "╝" + std::string(10, ' '));
  EXPECT_EQ(s.row(5), std::string(80, ' '));
  EXPECT_EQ(s.screen.cell(3, 11).fg, 3);
  EXPECT_EQ(s.screen.foreground(), 3);  // colours unchanged
}

TEST(DrawFrame, InteriorIsClearedInTheColoursInForce) {
  Session s;
  for (int r = 5; r <= 19; ++r) {
    s.screen.locate(r, 1);
    s.screen.write(std::string(20, 'x'));
  }
  s.screen.setColours(PcColour::LightGrey, PcColour::Red);
  screen::drawFrame(s.terminal, 5, 8, 19, 11);
  EXPECT_EQ(s.columns(5, 1, 20), "xxxxxxx╔══╗xxxxxxxxx");
  for (int r = 6; r <= 18; ++r) EXPECT_EQ(s.columns(r, 1, 20), "xxxxxxx║  ║xxxxxxxxx") << r;
  EXPECT_EQ(s.columns(19, 1, 20), "xxxxxxx╚══╝xxxxxxxxx");
  EXPECT_EQ(s.screen.cell(10, 9).bg, 4);
}

TEST(Centring, ColumnsForLengths) {
  const struct {
    std::size_t length;
    int column;
  } cases[] = {{0, 41},  {1, 40},  {2, 40}, {3, 40}, {19, 32}, {20, 31},
               {21, 30}, {29, 26}, {79, 2}, {80, 1}, {81, 1},  {200, 1}};
  // The expected values equal 41 - length / 2 with halves rounded to the even number, and never
  // less than 1. Length 1 gives 40.5 and so 40; length 3 gives 39.5, also 40; length 81 gives 0.5,
  // which rounds to 0 and is raised to 1.
  for (const auto& c : cases) EXPECT_EQ(io::centredColumn(c.length), c.column) << c.length;
}

TEST(Centring, WritesWithoutLineBreakAndCutsLongTexts) {
  Session s;
  screen::writeCentred(s.terminal, 7, std::string(19, 'a'));
  EXPECT_EQ(s.row(7), std::string(31, ' ') + std::string(19, 'a') + std::string(30, ' '));
  EXPECT_EQ(s.screen.row(), 7);
  // 19 characters from column 32 end in column 50, so the cursor rests on 51.
  EXPECT_EQ(s.screen.column(), 51);

  screen::writeCentred(s.terminal, 9, std::string(80, 'b') + "cut");
  EXPECT_EQ(s.row(9), std::string(80, 'b'));
  EXPECT_EQ(s.row(10), std::string(80, ' '));
}

TEST(Background, ShadeBlockTitleAndUntouchedBarAndHelpLine) {
  Session s;
  s.screen.setColours(PcColour::Yellow, PcColour::Blue);
  s.screen.locate(1, 1);
  s.screen.write("bar");
  s.screen.locate(25, 1);
  s.screen.write("help");
  // Lies right of the block, on row 10; the blanks expected there in the loop below show that it
  // was erased.
  s.screen.locate(10, 70);
  s.screen.write("old");

  screen::drawBackground(s.terminal, {PcColour::LightGrey, PcColour::Brown});
  EXPECT_EQ(s.row(1).substr(0, 3), "bar");
  EXPECT_EQ(s.row(25).substr(0, 4), "help");
  EXPECT_EQ(s.screen.cell(1, 1).bg, 1);
  EXPECT_EQ(s.row(2), std::string(80, ' '));
  EXPECT_EQ(s.row(21), std::string(80, ' '));
  EXPECT_EQ(s.screen.cell(2, 1).fg, 7);
  EXPECT_EQ(s.screen.cell(24, 80).bg, 6);
  // Rows 6 to 20 each take their own foreground, k = row - 5, from column 1 to the block's end in
  // column 64. Row 17 (k = 12) carries the title and is checked separately.
  for (int k = 1; k <= 15; ++k) {
    const int r = 5 + k;
    if (r == 17) continue;
    EXPECT_EQ(s.row(r), std::string(14, ' ') + repeat("╬", 50) + std::string(16, ' ')) << r;
    EXPECT_EQ(s.screen.cell(r, 15).fg, k);
    EXPECT_EQ(s.screen.cell(r, 1).fg, k);
    EXPECT_EQ(s.screen.cell(r, 65).fg, 7);  // right of the block: the cleared background
  }
  // The 13 title characters replace part of the block: 14 + 13 + 23 = 50.
  EXPECT_EQ(s.row(17), std::string(14, ' ') + repeat("╬", 14) + " ORVANE V.1.0" + repeat("╬", 23) +
                           std::string(16, ' '));
  EXPECT_EQ(s.screen.cell(17, 30).fg, 15);
  EXPECT_EQ(s.screen.foreground(), 15);
  EXPECT_EQ(s.screen.background(), 6);
  EXPECT_EQ(s.screen.windowTop(), 1);
  EXPECT_EQ(s.screen.windowBottom(), 25);
  EXPECT_EQ(s.screen.row(), 18);
  EXPECT_EQ(s.screen.column(), 1);
}

TEST(HelpLine, RewritesRow25CentredInMenuColours) {
  Session s;
  s.terminal.currentScheme = 8;  // menuFore 14 on menuBack 3
  s.screen.locate(25, 1);
  // Fills the row first, so any cell the help line failed to rewrite would still show an x.
  s.screen.write(std::string(80, 'x'));
  screen::showHelpLine(s.terminal, "AIDE");
  EXPECT_EQ(s.row(25), std::string(38, ' ') + "AIDE" + std::string(38, ' '));
  EXPECT_EQ(s.screen.cell(25, 1).fg, 14);
  EXPECT_EQ(s.screen.cell(25, 1).bg, 3);
  EXPECT_EQ(s.screen.cell(25, 40).bg, 3);
  EXPECT_EQ(s.row(1), std::string(80, ' '));  // nothing scrolled

  screen::showHelpLine(s.terminal, "");
  EXPECT_EQ(s.row(25), std::string(80, ' '));
  EXPECT_EQ(s.screen.cell(25, 80).bg, 3);
}

constexpr Key kAnyKey{KeyKind::Character, 'k'};

TEST(WaitAnimation, KeyTypedBeforeDoesNotEndItAndTheEndingKeyIsConsumed) {
  Session s;
  s.console.typeText("abc");          // typed before: discarded
  s.console.typeAfter(120, kAnyKey);  // pressed during the first cycle
  screen::waitAnimation(s.terminal);
  EXPECT_EQ(s.console.beeps(), 1);
  // Ten delays of 50 ms make a cycle; the key at 120 ms doesn't cut it short.
  EXPECT_EQ(s.console.delays(), 10);  // the first cycle runs to its tenth step
  EXPECT_EQ(s.console.nowMs(), 500);
  EXPECT_EQ(s.console.keysLeft(), 0u);
  EXPECT_EQ(s.row(1).substr(3, 26), " o o  A T T E N T E  o o  ");
  EXPECT_EQ(s.row(1).substr(59, 8), "10:00:01");
  EXPECT_EQ(s.screen.cell(1, 4).fg, 11);
  EXPECT_EQ(s.screen.cell(1, 4).bg, 1);
  EXPECT_EQ(s.screen.foreground(), 11);
  EXPECT_EQ(s.screen.background(), 9);
}

TEST(WaitAnimation, KeyDuringALaterCycleEndsItAfterThatCycle) {
  Session s;
  s.console.setTime({23, 59, 59});
  // Falls in the second cycle, which spans 500 to 1000 ms.
  s.console.typeAfter(730, kAnyKey);
  screen::waitAnimation(s.terminal);
  EXPECT_EQ(s.console.beeps(), 2);
  EXPECT_EQ(s.console.delays(), 20);
  EXPECT_EQ(s.row(1).substr(59, 8), "00:00:00");  // 23:59:59 + 1 s

  // Each step starts one character earlier in the text; nothing is erased between steps.
  const auto& rows = s.console.rowOneAtDelay;
  // Must stop the test on failure, since the lines below index into the vector.
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[1].substr(3, 17), " T E N T E  o o  ");  // after step 1
  EXPECT_EQ(rows[2].substr(3, 18), "T T E N T E  o o  ");
  // Step 1 of the second cycle leaves the end of the first cycle's last text standing.
  EXPECT_EQ(rows[11].substr(3, 26), " T E N T E  o o   E  o o  ");
}

TEST(WaitAnimation, SecondKeyPressedDuringTheCycleIsLeftForWhatFollows) {
  Session s;
  s.console.typeAfter(100, kAnyKey);
  s.console.typeAfter(200, Key{KeyKind::Enter, 0});
  screen::waitAnimation(s.terminal);
  EXPECT_EQ(s.console.beeps(), 1);
  ASSERT_EQ(s.console.keysLeft(), 1u);
  EXPECT_EQ(s.console.readKey().kind, KeyKind::Enter);
}

}  // namespace
