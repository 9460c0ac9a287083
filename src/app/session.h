// What every menu action works on: the screen and keyboard, the printer and the records.
#pragma once

#include "app/work_area.h"
#include "platform/files/printer_port.h"
#include "screen/terminal.h"

namespace billing::app {

struct Session {
  screen::Terminal& terminal;
  platform::PrinterPort& printer;
  WorkArea& work;
};

}  // namespace billing::app
