#include "app/billing.h"

#include "app/main_loop.h"
#include "app/session.h"
#include "app/title_screen.h"
#include "app/work_area.h"
#include "platform/save_commit.h"
#include "screen/colour_file.h"
#include "screen/fatal_stop.h"

namespace app {

int runBilling(screen::Terminal& terminal, platform::PrinterPort& printer) {
  platform::recoverInterruptedSaves();
  // coul.dat cannot be read: the stop screen, as for a menu item (performItem).
  screen::runOrStop(terminal, [&] { screen::initScreen(terminal); });
  drawTitleScreen(terminal);

  WorkArea work;
  Session session{terminal, printer, work};
  runMainLoop(session);

  terminal.screen().setColours(7, 0);
  terminal.screen().clearAll();
  terminal.present();
  return 0;
}

}  // namespace app
