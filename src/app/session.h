// What every menu action works on: the screen and keyboard, the printer and the records.
#pragma once

#include <string>

#include "app/work_area.h"
#include "platform/files/printer_port.h"
#include "screen/terminal.h"

namespace billing::app {

struct Session {
  screen::Terminal& terminal;
  platform::PrinterPort& printer;
  WorkArea& work;
  // What the last action did that the user should see once back at the menu (code page 437):
  // an e-invoice issued, a document sent to the printing service. Empty: nothing to say.
  std::string confirmation = {};
};

}  // namespace billing::app
