/*
 * Runs one menu, either the bar on row 1 or a pull-down box, until a key makes a choice or leaves
 * it. runMenu draws everything once, then loops: highlight the current item, show its help, read a
 * key, take the highlight off, and move or return. Item numbers count from 1 throughout.
 */
#include "screen/menu.h"

#include <string>

#include "platform/terminal/cp437.h"
#include "screen/drawing.h"

namespace billing::screen {

namespace {

using namespace billing::platform::literals;

constexpr char kShadow = "▓"_cp.view()[0];

// The frame around the items and the shadow to its right and below it, sized from the first and
// last items.
void drawPullDownBox(Terminal& terminal, std::span<const MenuItem> items) {
  Screen& screen = terminal.screen();
  // Comes first because it repaints rows 2 to 24, which also wipes an earlier pull-down; the bar
  // on row 1 stays.
  drawBackground(terminal, terminal.scheme().workScreen());

  const MenuItem& first = items.front();
  const MenuItem& last = items.back();
  // The first item's length sets the width for all, so the frame fits only items of equal length
  // on consecutive rows.
  const int width = static_cast<int>(first.text.size());
  screen.setColours(terminal.scheme().pullDownFrame());
  drawFrame(terminal, first.row - 1, first.column - 1, last.row + 1, first.column + width + 1);

  screen.setColours(terminal.scheme().shadow());
  const int count = static_cast<int>(items.size());
  for (int row = first.row; row <= first.row + count; ++row) {
    writeAt(screen, row, first.column + width + 2, std::string(2, kShadow));
  }
  const int lastText = static_cast<int>(last.text.size());
  // With items at column 10 and 20 wide, the frame covers columns 9 to 31, the side shadow 32 and
  // 33, and this row 12 to 33, so the two shadows meet at the corner.
  writeAt(screen, last.row + 2, last.column + 2, std::string(lastText + 2, kShadow));
}

void writeItem(Screen& screen, const MenuItem& item, ColourPair colours) {
  screen.setColours(colours);
  writeAt(screen, item.row, item.column, item.text);
}

}  // namespace

// The remainder of a negative number is negative in C++, hence the added count: item 1 of 5 with
// step -1 gives -1, then 4, then item 5. The count must not be 0.
int wrappedItem(int item, int step, int count) {
  return ((item - 1 + step) % count + count) % count + 1;
}

// Needs at least one item and a startItem from 1 to the number of items, since neither is checked
// before indexing.
MenuResult runMenu(Terminal& terminal, std::span<const MenuItem> items, int startItem,
                   MenuLayout layout) {
  Screen& screen = terminal.screen();
  const bool bar = layout == MenuLayout::Bar;
  if (bar) {
    screen.setColours(terminal.scheme().menu());
    writeAt(screen, 1, 1, std::string(kColumns, ' '));
  } else {
    drawPullDownBox(terminal, items);
  }
  for (const MenuItem& item : items) {
    writeItem(screen, item, terminal.scheme().menu());
  }

  const int count = static_cast<int>(items.size());
  int current = startItem;
  while (true) {
    const MenuItem& item = items[static_cast<std::size_t>(current - 1)];
    writeItem(screen, item, terminal.scheme().highlight());
    showHelpLine(terminal, item.help);
    const platform::Key key = terminal.readKey();
    // Done before the key is acted on, so no way out leaves the item highlighted.
    writeItem(screen, item, terminal.scheme().itemLeft());

    // The arrows swap roles: on the bar, Left and Right move and Down chooses; in a pull-down, Up
    // and Down move while Left and Right return to the caller.
    switch (key.kind) {
      case platform::KeyKind::Up:
        if (bar) {
          terminal.beep();
        } else {
          current = wrappedItem(current, -1, count);
        }
        break;
      case platform::KeyKind::Down:
        if (bar) return {MenuExit::Chosen, current};
        current = wrappedItem(current, +1, count);
        break;
      case platform::KeyKind::Left:
        if (!bar) return {MenuExit::Left};
        current = wrappedItem(current, -1, count);
        break;
      case platform::KeyKind::Right:
        if (!bar) return {MenuExit::Right};
        current = wrappedItem(current, +1, count);
        break;
      case platform::KeyKind::Enter:
        return {MenuExit::Chosen, current};
      case platform::KeyKind::Escape:
        return {MenuExit::Escape};
      default:
        terminal.beep();
        break;
    }
  }
}

}  // namespace billing::screen
