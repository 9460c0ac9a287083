// The main menu bar and its five pull-down menus as data: each item's text, place, help text,
// whether the operation frame comes first, and what it runs.
#pragma once

#include <array>
#include <span>
#include <string>

#include "app/session.h"
#include "screen/menu.h"

namespace billing::app {

// An item's action; `item` is its number in its menu (the colour menu's scheme number).
using Operation = void (*)(Session& session, int item);

enum class Frame { None, Before };

// The tables of items live as long as the program: the menu engine is shown views of their texts.
struct PullDownItem {
  std::string text;
  std::string help;
  Frame frame;
  Operation run;  // nullptr: nothing after the frame, if any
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

// Runs item `number` (1-based) of the menu: the frame if it has one, then its operation; a failed
// file, disk or printer operation shows the stop screen and leaves through screen::ProgramStop.
void performItem(Session& session, const PullDownMenu& menu, int number);

}  // namespace billing::app
