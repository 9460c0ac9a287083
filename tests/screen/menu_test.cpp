#include "screen/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/memory_console.h"

namespace {

using platform::Key;
using platform::KeyKind;
using screen::MenuSpec;

// A bar of five items on row 1 and a pull-down of four items of six characters.
MenuSpec bar(int start) {
  MenuSpec m;
  const char* texts[] = {"ONE ", "TWO ", "THREE ", "FOUR ", "FIVE "};
  int column = 2;
  for (int i = 0; i < 5; ++i) {
    m.itemTexts[i] = texts[i];
    m.itemRows[i] = 1;
    m.itemColumns[i] = column;
    m.helpTexts[i] = std::string("help ") + texts[i];
    column += 8;
  }
  m.itemCount = 5;
  m.startItem = start;
  m.horizontal = true;
  return m;
}

MenuSpec pullDown(int count, int start = 1) {
  MenuSpec m;
  for (int i = 0; i < count; ++i) {
    m.itemTexts[i] = "item " + std::to_string(i + 1);
    m.itemRows[i] = 3 + i;
    m.itemColumns[i] = 20;
    m.helpTexts[i] = "aide " + std::to_string(i + 1);
  }
  m.itemCount = count;
  m.startItem = start;
  return m;
}

struct KeyCase {
  const char* name;
  bool horizontal;
  int start;
  std::vector<KeyKind> keys;
  int result;
  int beeps;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class MenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeys, GiveTheResultAndBeepsOfTheKeyTable) {
  const KeyCase& c = GetParam();
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  terminal.currentScheme = 2;
  // All keys are typed before the menu is drawn: they are taken in order, none is lost.
  for (KeyKind k : c.keys) console.type(k);
  const MenuSpec menu = c.horizontal ? bar(c.start) : pullDown(4, c.start);
  EXPECT_EQ(screen::runMenu(terminal, menu), c.result);
  EXPECT_EQ(console.beeps(), c.beeps);
  EXPECT_EQ(console.keysLeft(), 0u);
}

const KeyCase kKeyCases[] = {
    {"BarRightOnLastWrapsToFirst", true, 5, {KeyKind::Right, KeyKind::Enter}, 1, 0},
    {"BarLeftOnFirstWrapsToLast", true, 1, {KeyKind::Left, KeyKind::Enter}, 5, 0},
    {"BarUpOnlyBeeps", true, 3, {KeyKind::Up, KeyKind::Enter}, 3, 1},
    {"BarDownChoosesLikeEnter", true, 2, {KeyKind::Right, KeyKind::Down}, 3, 0},
    {"BarEscape", true, 4, {KeyKind::Escape}, 0, 0},
    {"BarOtherKeysBeep", true, 1, {KeyKind::Backspace, KeyKind::Home, KeyKind::Enter}, 1, 2},
    {"PullDownUpOnFirstWrapsToLast", false, 1, {KeyKind::Up, KeyKind::Enter}, 4, 0},
    {"PullDownDownOnLastWrapsToFirst", false, 4, {KeyKind::Down, KeyKind::Enter}, 1, 0},
    {"PullDownLeftAskForNeighbour", false, 3, {KeyKind::Down, KeyKind::Left}, -2, 0},
    {"PullDownRightAskForNeighbour", false, 1, {KeyKind::Right}, -3, 0},
    {"PullDownEscape", false, 2, {KeyKind::Down, KeyKind::Escape}, 0, 0},
    {"PullDownOtherKeysBeep", false, 1, {KeyKind::Delete, KeyKind::Other, KeyKind::Enter}, 1, 2},
    {"TypedAheadKeysInOrder",
     false,
     1,
     {KeyKind::Down, KeyKind::Down, KeyKind::Down, KeyKind::Up, KeyKind::Enter},
     3,
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, MenuKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, CharacterKeysBeepInBothKinds) {
  for (bool horizontal : {true, false}) {
    platform::MemoryConsole console;
    screen::Terminal terminal(console);
    console.typeText("a1");
    console.type(KeyKind::Enter);
    EXPECT_EQ(screen::runMenu(terminal, horizontal ? bar(2) : pullDown(3, 2)), 2);
    EXPECT_EQ(console.beeps(), 2);
  }
}

TEST(Menu, OneItemMenuStaysOnItsItem) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  for (KeyKind k : {KeyKind::Up, KeyKind::Down, KeyKind::Up, KeyKind::Enter}) console.type(k);
  EXPECT_EQ(screen::runMenu(terminal, pullDown(1)), 1);
  EXPECT_EQ(console.beeps(), 0);
}

std::string textAt(const platform::Grid& g, int row, int column, std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>(g.at(row, column + i).ch);
  return s;
}

void expectColours(const platform::Grid& g, int row, int column, int fg, int bg) {
  EXPECT_EQ(g.at(row, column).fg, fg) << "row " << row << " column " << column;
  EXPECT_EQ(g.at(row, column).bg, bg) << "row " << row << " column " << column;
}

// Scheme 2: menuFore 14, menuBack 3, selectFore 0, selectBack 7, screenBack 1.
TEST(Menu, HighlightAndItemsPassedOverInTheirColours) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  terminal.currentScheme = 2;
  console.type(KeyKind::Right);
  console.type(KeyKind::Enter);
  EXPECT_EQ(screen::runMenu(terminal, bar(1)), 2);

  // What the user saw while the menu waited for Enter.
  const platform::Grid& seen = console.presented();
  EXPECT_EQ(textAt(seen, 1, 2, 4), "ONE ");
  expectColours(seen, 1, 2, 1, 3);    // passed over: screenBack on menuBack
  expectColours(seen, 1, 10, 0, 7);   // highlighted: selectFore on selectBack
  expectColours(seen, 1, 18, 14, 3);  // not reached: menuFore on menuBack
  expectColours(seen, 1, 80, 14, 3);  // the rest of the bar
  EXPECT_EQ(textAt(seen, 25, 36, 9), "help TWO ");
  expectColours(seen, 25, 1, 14, 3);

  // The chosen item is left like the others passed over, and so are the colours in force.
  const screen::Screen& s = terminal.screen();
  EXPECT_EQ(s.cell(1, 10).fg, 1);
  EXPECT_EQ(s.foreground(), 1);
  EXPECT_EQ(s.background(), 3);
}

TEST(Menu, PullDownFrameShadowAndColours) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  terminal.currentScheme = 2;
  console.type(KeyKind::Escape);
  // Four items of six characters on rows 3-6 at column 20.
  EXPECT_EQ(screen::runMenu(terminal, pullDown(4)), 0);
  const screen::Screen& s = terminal.screen();
  const auto ch = [&](int r, int c) { return s.cell(r, c).ch; };
  EXPECT_EQ(ch(2, 19), 201);  // frame rows 2-7, columns 19-27
  EXPECT_EQ(ch(2, 27), 187);
  EXPECT_EQ(ch(7, 19), 200);
  EXPECT_EQ(ch(7, 27), 188);
  EXPECT_EQ(s.cell(2, 19).fg, 14);
  EXPECT_EQ(s.cell(2, 19).bg, 0);
  EXPECT_EQ(ch(3, 26), ' ');  // the blank column between the items and the border
  EXPECT_EQ(s.cell(3, 26).bg, 0);
  for (int r = 3; r <= 7; ++r) {
    for (int c : {28, 29}) {
      EXPECT_EQ(ch(r, c), 178) << r << "," << c;
      EXPECT_EQ(s.cell(r, c).fg, 7);
      EXPECT_EQ(s.cell(r, c).bg, 0);
    }
  }
  EXPECT_NE(ch(2, 28), 178);
  for (int c = 22; c <= 29; ++c) EXPECT_EQ(ch(8, c), 178) << c;
  EXPECT_NE(ch(8, 21), 178);
  EXPECT_NE(ch(8, 30), 178);
  // Items first drawn in menuFore on menuBack; the one left by Escape in screenBack.
  EXPECT_EQ(s.cell(4, 20).fg, 14);
  EXPECT_EQ(s.cell(4, 20).bg, 3);
  EXPECT_EQ(s.cell(3, 20).fg, 1);
}

}  // namespace
