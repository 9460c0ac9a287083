#include "screen/menu.h"

#include <string>

#include "platform/cp437.h"
#include "screen/drawing.h"

namespace screen {

namespace {

using namespace platform::literals;

constexpr char kShadow = "▓"_cp.view()[0];

void writeAt(Terminal& terminal, int row, int column, std::string_view text) {
  terminal.screen().locate(row, column);
  terminal.screen().write(text);
}

// The frame around the items and the shadow to its right and below it, sized from the first and
// last items.
void drawPullDownBox(Terminal& terminal, const MenuSpec& menu) {
  Screen& screen = terminal.screen();
  drawBackground(terminal, terminal.scheme().screenFore, terminal.scheme().screenBack);

  const int width = static_cast<int>(menu.itemTexts[0].size());
  const int firstRow = menu.itemRows[0];
  const int lastRow = menu.itemRows[menu.itemCount - 1];
  const int column = menu.itemColumns[0];
  screen.setColours(terminal.scheme().menuFore, terminal.scheme().boxBack);
  drawFrame(terminal, firstRow - 1, column - 1, lastRow + 1, column + width + 1);

  screen.setColours(terminal.scheme().selectBack, 0);
  for (int row = firstRow; row <= firstRow + menu.itemCount; ++row) {
    writeAt(terminal, row, column + width + 2, std::string(2, kShadow));
  }
  const int lastText = static_cast<int>(menu.itemTexts[menu.itemCount - 1].size());
  writeAt(terminal, lastRow + 2, menu.itemColumns[menu.itemCount - 1] + 2,
          std::string(lastText + 2, kShadow));
}

void writeItem(Terminal& terminal, const MenuSpec& menu, int item, int foreground, int background) {
  terminal.screen().setColours(foreground, background);
  writeAt(terminal, menu.itemRows[item - 1], menu.itemColumns[item - 1], menu.itemTexts[item - 1]);
}

int previousItem(int current, int count) { return (count - 2 + current) % count + 1; }
int nextItem(int current, int count) { return current % count + 1; }

}  // namespace

int runMenu(Terminal& terminal, const MenuSpec& menu) {
  Screen& screen = terminal.screen();
  if (menu.horizontal) {
    screen.setColours(terminal.scheme().menuFore, terminal.scheme().menuBack);
    writeAt(terminal, 1, 1, std::string(kColumns, ' '));
  } else {
    drawPullDownBox(terminal, menu);
  }
  for (int item = 1; item <= menu.itemCount; ++item) {
    writeItem(terminal, menu, item, terminal.scheme().menuFore, terminal.scheme().menuBack);
  }

  const int count = menu.itemCount;
  int current = menu.startItem;
  while (true) {
    writeItem(terminal, menu, current, terminal.scheme().selectFore, terminal.scheme().selectBack);
    showHelpLine(terminal, menu.helpTexts[current - 1]);
    const platform::Key key = terminal.readKey();
    writeItem(terminal, menu, current, terminal.scheme().screenBack, terminal.scheme().menuBack);

    switch (key.kind) {
      case platform::KeyKind::Up:
        if (menu.horizontal) {
          terminal.beep();
        } else {
          current = previousItem(current, count);
        }
        break;
      case platform::KeyKind::Down:
        if (menu.horizontal) return current;
        current = nextItem(current, count);
        break;
      case platform::KeyKind::Left:
        if (!menu.horizontal) return kMenuLeft;
        current = previousItem(current, count);
        break;
      case platform::KeyKind::Right:
        if (!menu.horizontal) return kMenuRight;
        current = nextItem(current, count);
        break;
      case platform::KeyKind::Enter:
        return current;
      case platform::KeyKind::Escape:
        return kMenuEscape;
      default:
        terminal.beep();
        break;
    }
  }
}

}  // namespace screen
