#include "screen/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/memory_console.h"

using namespace billing;

namespace billing::screen {
// Names a result in failure messages.
void PrintTo(const MenuResult& r, std::ostream* os) {
  const char* names[] = {"Chosen", "Escape", "Left", "Right"};
  *os << names[static_cast<int>(r.exit)] << " " << r.item;
}
}  // namespace billing::screen

namespace {

using billing::platform::Key;
using billing::platform::KeyKind;
using billing::screen::MenuExit;
using billing::screen::MenuItem;
using billing::screen::MenuLayout;
using billing::screen::MenuResult;

constexpr MenuResult chosen(int item) { return {MenuExit::Chosen, item}; }
constexpr MenuResult kEscape{MenuExit::Escape};

// A menu for the engine with the texts it is shown views of; moved, never copied.
struct TestMenu {
  std::vector<std::string> texts, helps;
  std::vector<MenuItem> items;
  int start = 1;
  MenuLayout layout = MenuLayout::PullDown;

  MenuResult run(screen::Terminal& terminal) const {
    return screen::runMenu(terminal, items, start, layout);
  }
};

// The items of `texts`, the first at `column`, each `columnStep` and `rowStep` after the last.
TestMenu laidOut(std::vector<std::string> texts, std::vector<std::string> helps, int row,
                 int column, int rowStep, int columnStep) {
  TestMenu m{std::move(texts), std::move(helps), {}};
  for (std::size_t i = 0; i < m.texts.size(); ++i) {
    const int n = static_cast<int>(i);
    m.items.push_back({m.texts[i], row + n * rowStep, column + n * columnStep, m.helps[i]});
  }
  return m;
}

// A bar of five items on row 1 and a pull-down of four items of six characters.
TestMenu bar(int start) {
  std::vector<std::string> texts = {"ONE ", "TWO ", "THREE ", "FOUR ", "FIVE "}, helps;
  for (const std::string& text : texts) helps.push_back("help " + text);
  TestMenu m = laidOut(texts, helps, 1, 2, 0, 8);
  m.start = start;
  m.layout = MenuLayout::Bar;
  return m;
}

TestMenu pullDown(int count, int start = 1) {
  std::vector<std::string> texts, helps;
  for (int i = 1; i <= count; ++i) {
    texts.push_back("item " + std::to_string(i));
    helps.push_back("aide " + std::to_string(i));
  }
  TestMenu m = laidOut(texts, helps, 3, 20, 1, 0);
  m.start = start;
  return m;
}

struct KeyCase {
  const char* name;
  bool horizontal;
  int start;
  std::vector<KeyKind> keys;
  MenuResult result;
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
  const TestMenu menu = c.horizontal ? bar(c.start) : pullDown(4, c.start);
  EXPECT_EQ(menu.run(terminal), c.result);
  EXPECT_EQ(console.beeps(), c.beeps);
  EXPECT_EQ(console.keysLeft(), 0u);
}

const KeyCase kKeyCases[] = {
    {"BarRightOnLastWrapsToFirst", true, 5, {KeyKind::Right, KeyKind::Enter}, chosen(1), 0},
    {"BarLeftOnFirstWrapsToLast", true, 1, {KeyKind::Left, KeyKind::Enter}, chosen(5), 0},
    {"BarUpOnlyBeeps", true, 3, {KeyKind::Up, KeyKind::Enter}, chosen(3), 1},
    {"BarDownChoosesLikeEnter", true, 2, {KeyKind::Right, KeyKind::Down}, chosen(3), 0},
    {"BarEscape", true, 4, {KeyKind::Escape}, kEscape, 0},
    {"BarOtherKeysBeep",
     true,
     1,
     {KeyKind::Backspace, KeyKind::Home, KeyKind::Enter},
     chosen(1),
     2},
    {"PullDownUpOnFirstWrapsToLast", false, 1, {KeyKind::Up, KeyKind::Enter}, chosen(4), 0},
    {"PullDownDownOnLastWrapsToFirst", false, 4, {KeyKind::Down, KeyKind::Enter}, chosen(1), 0},
    {"PullDownLeftAskForNeighbour", false, 3, {KeyKind::Down, KeyKind::Left}, {MenuExit::Left}, 0},
    {"PullDownRightAskForNeighbour", false, 1, {KeyKind::Right}, {MenuExit::Right}, 0},
    {"PullDownEscape", false, 2, {KeyKind::Down, KeyKind::Escape}, kEscape, 0},
    {"PullDownOtherKeysBeep",
     false,
     1,
     {KeyKind::Delete, KeyKind::Other, KeyKind::Enter},
     chosen(1),
     2},
    {"TypedAheadKeysInOrder",
     false,
     1,
     {KeyKind::Down, KeyKind::Down, KeyKind::Down, KeyKind::Up, KeyKind::Enter},
     chosen(3),
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, MenuKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Menu, CharacterKeysBeepInBothKinds) {
  for (bool horizontal : {true, false}) {
    platform::MemoryConsole console;
    screen::Terminal terminal(console);
    console.typeText("a1");
    console.type(KeyKind::Enter);
    EXPECT_EQ((horizontal ? bar(2) : pullDown(3, 2)).run(terminal), chosen(2));
    EXPECT_EQ(console.beeps(), 2);
  }
}

TEST(Menu, OneItemMenuStaysOnItsItem) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  for (KeyKind k : {KeyKind::Up, KeyKind::Down, KeyKind::Up, KeyKind::Enter}) console.type(k);
  EXPECT_EQ(pullDown(1).run(terminal), chosen(1));
  EXPECT_EQ(console.beeps(), 0);
}

std::string textAt(const platform::Grid& g, int row, int column, std::size_t length) {
  std::string s;
  for (int i = 0; i < static_cast<int>(length); ++i)
    s += static_cast<char>(g.at(row, column + i).ch);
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
  EXPECT_EQ(bar(1).run(terminal), chosen(2));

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
  EXPECT_EQ(pullDown(4).run(terminal), kEscape);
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
