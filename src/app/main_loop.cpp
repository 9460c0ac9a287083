#include "app/main_loop.h"

#include "app/main_screen.h"
#include "app/menu_tables.h"
#include "screen/drawing.h"
#include "screen/menu.h"

namespace app {

void runMainLoop(Session& session) {
  screen::Terminal& terminal = session.terminal;
  terminal.screen().showCursor(false);
  int currentMainItem = 1;
  session.quitRequested = false;

  while (!session.quitRequested) {
    currentMainItem = drawMainScreen(terminal, session.work.header, currentMainItem);
    int pullDownResult = -1;
    // A left or right arrow opens the neighbouring pull-down at once; the bar is not redrawn.
    while (pullDownResult < 0) {
      const PullDownMenu& menu = kMainBar[currentMainItem - 1].opens;
      pullDownResult = screen::runMenu(terminal, pullDownMenuSpec(menu));
      if (pullDownResult > 0) performItem(session, menu, pullDownResult);
      screen::drawBackground(terminal, terminal.scheme().screenFore, terminal.scheme().screenBack);
      if (pullDownResult == screen::kMenuLeft) {
        currentMainItem = (currentMainItem + 3) % kBarItems + 1;
      } else if (pullDownResult == screen::kMenuRight) {
        currentMainItem = currentMainItem % kBarItems + 1;
      }
    }
  }
}

}  // namespace app
