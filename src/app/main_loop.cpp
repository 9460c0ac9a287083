#include "app/main_loop.h"

#include <string>
#include <utility>

#include "app/main_screen.h"
#include "app/menu_tables.h"
#include "screen/drawing.h"
#include "screen/menu.h"

namespace billing::app {

namespace {


// The bar item whose pull-down a left (-1) or right (+1) arrow asks for; 0 for any other end.
int neighbourStep(screen::MenuExit exit) {
  switch (exit) {
    case screen::MenuExit::Left:
      return -1;
    case screen::MenuExit::Right:
      return +1;
    default:
      return 0;
  }
}

}  // namespace

void runMainLoop(Session& session) {
  screen::Terminal& terminal = session.terminal;
  terminal.screen().showCursor(false);
  int currentMainItem = 1;
  Next next = Next::Stay;

  while (next == Next::Stay) {
    // The last action's confirmation is shown once, on this drawing of the main screen.
    const std::string confirmation = std::exchange(session.confirmation, {});
    currentMainItem =
        drawMainScreen(terminal, session.work.header, currentMainItem, confirmation);
    // A left or right arrow opens the neighbouring pull-down at once; the bar is not redrawn.
    int step = 0;
    do {
      const PullDownMenu& menu = kMainBar[currentMainItem - 1].opens;
      const screen::MenuResult result = runPullDown(terminal, menu);
      if (result.exit == screen::MenuExit::Chosen) next = performItem(session, menu, result.item);
      screen::drawBackground(terminal, terminal.scheme().workScreen());
      step = neighbourStep(result.exit);
      currentMainItem = screen::wrappedItem(currentMainItem, step, kBarItems);
    } while (step != 0);
  }
}

}  // namespace billing::app
