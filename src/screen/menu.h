// The menu engine: draws the menu bar or a pull-down menu from a list of items, moves the
// highlight with the arrow keys, shows each item's help text on row 25, and returns the choice.
#pragma once

#include <span>
#include <string_view>

#include "screen/terminal.h"

namespace billing::screen {

// One item: its text and where it stands, and the help text shown while it is highlighted.
// The menu engine keeps no copy: the texts must outlive the call.
struct MenuItem {
  std::string_view text;
  int row = 1;
  int column = 1;
  std::string_view help;
};

// A bar has its items along row 1; a pull-down menu has them in one column on consecutive
// rows, all texts of one length, inside a frame with a shadow.
enum class MenuLayout { Bar, PullDown };

enum class MenuExit {
  Chosen,  // Enter, or on the bar the down arrow
  Escape,
  Left,   // left arrow in a pull-down menu
  Right,  // right arrow in a pull-down menu
};

struct MenuResult {
  MenuExit exit = MenuExit::Escape;
  int item = 0;  // the number of the item chosen (the first is 1); 0 unless Chosen
  friend bool operator==(const MenuResult&, const MenuResult&) = default;
};

// The item `step` places after `item` (before it when negative) among `count` items numbered
// from 1, going round from the last to the first and back.
int wrappedItem(int item, int step, int count);

// Runs the menu from item `startItem` (1 for the first) until Enter, Escape or, in a pull-down
// menu, the left or right arrow. Leaves the menu on the screen and the colours screenBack on
// menuBack.
MenuResult runMenu(Terminal& terminal, std::span<const MenuItem> items, int startItem,
                   MenuLayout layout);

}  // namespace billing::screen
