// The whole program on a given console and printer: start-up, the title screen, the main menu
// loop and the way out. main only adds the real terminal and the error reporting.
#pragma once

#include "platform/printer_port.h"
#include "screen/terminal.h"

namespace app {

// Returns the exit status of a normal end (0). A failed file, disk or printer operation
// (io::StopError) shows the stop screen and leaves through screen::ProgramStop, thrown once the
// user has read the message.
int runBilling(screen::Terminal& terminal, platform::PrinterPort& printer);

}  // namespace app
