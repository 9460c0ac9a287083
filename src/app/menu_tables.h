// The main menu bar and its five pull-down menus as data: each item's text, place, help text,
// whether the operation frame comes first, the notice shown before it runs, and what it runs.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/session.h"
#include "screen/menu.h"

namespace billing::app {

// What the main loop does once an item has run.
enum class Next { Stay, Quit };

// An item's action; `item` is its number in its menu (the colour menu's scheme number).
using Action = Next (*)(Session& session, int item);

enum class Frame { None, Before };

// The tables of items live as long as the program: the menu engine is shown views of their texts.
struct PullDownItem {
  std::string text;
  std::string help;
  Frame frame;
  std::string_view notice;  // shown after the frame (screen::showNotice); empty: none
  Action run;               // nullptr: nothing after the frame, if any
};

// A pull-down menu: its items and, laid out from them once at start-up, the items as the menu
// engine shows them (item i on row 2 + i, all in one column).
struct PullDownMenu {
  std::span<const PullDownItem> items;
  std::span<const screen::MenuItem> shown;
};

struct BarItem {
  screen::MenuItem shown;
  const PullDownMenu& opens;
};

inline constexpr int kBarItems = 5;
extern const std::array<BarItem, kBarItems> kMainBar;

// Runs the bar from `startItem`, and a pull-down menu from its first item.
screen::MenuResult runBar(screen::Terminal& terminal, int startItem);
screen::MenuResult runPullDown(screen::Terminal& terminal, const PullDownMenu& menu);

// Runs item `number` (1-based) of the menu: the frame if it has one, its notice if it has one,
// then its action, and returns what the action says comes next (Stay when it has none). A failed
// file, disk or printer operation shows the stop screen and leaves through screen::ProgramStop.
Next performItem(Session& session, const PullDownMenu& menu, int number);

}  // namespace billing::app
