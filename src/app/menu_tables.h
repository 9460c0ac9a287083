// The main menu bar and its five pull-down menus as data: each item's text, place, help text,
// whether the operation frame comes first, and what it runs.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/session.h"
#include "screen/menu.h"

namespace app {

// An item's action; `item` is its number in its menu (the colour menu's scheme number).
using Operation = void (*)(Session& session, int item);

enum class Frame { None, Before };

struct PullDownItem {
  std::string text;
  std::string help;
  Frame frame;
  Operation run;  // nullptr: nothing after the frame, if any
};

struct PullDownMenu {
  std::span<const PullDownItem> items;
  int column;  // of every item; item i stands on row 2 + i
};

struct BarItem {
  std::string text;
  int row;
  int column;
  std::string help;
  const PullDownMenu& opens;
};

inline constexpr int kBarItems = 5;
extern const std::array<BarItem, kBarItems> kMainBar;

// The MenuSpec of the bar, opening on `startItem`, and of a pull-down menu.
screen::MenuSpec barMenuSpec(int startItem);
screen::MenuSpec pullDownMenuSpec(const PullDownMenu& menu);

// Runs item `number` (1-based) of the menu: the frame if it has one, then its operation.
void performItem(Session& session, const PullDownMenu& menu, int number);

}  // namespace app
