// The menu engine: draws the menu bar or a pull-down menu described by a MenuSpec, moves the
// highlight with the arrow keys, shows each item's help text on row 25, and returns the choice.
#pragma once

#include <array>
#include <string>

#include "screen/terminal.h"

namespace screen {

inline constexpr int kMaxMenuItems = 20;

// Results of runMenu besides an item number.
inline constexpr int kMenuEscape = 0;
inline constexpr int kMenuLeft = -2;   // left arrow in a pull-down menu
inline constexpr int kMenuRight = -3;  // right arrow in a pull-down menu

// One menu. Entry i - 1 of each list describes item i; entries past itemCount are ignored.
// A pull-down menu has its items in one column on consecutive rows, all texts of one length.
struct MenuSpec {
  std::array<std::string, kMaxMenuItems> itemTexts{};
  std::array<int, kMaxMenuItems> itemRows{};
  std::array<int, kMaxMenuItems> itemColumns{};
  std::array<std::string, kMaxMenuItems> helpTexts{};
  int itemCount = 1;
  int startItem = 1;
  bool horizontal = false;
};

// Runs the menu until Enter (the item number; on the bar the down arrow too), Escape (0) or, in
// a pull-down menu, the left or right arrow (-2, -3). Leaves the menu on the screen and the
// colours screenBack on menuBack.
int runMenu(Terminal& terminal, const MenuSpec& menu);

}  // namespace screen
