// The whole program: start-up, the title screen, the main menu loop and the ways out, on a
// given console and printer (runBilling, for tests) or on the console main has opened with the
// printer file lpt1.prn (runProgram).
#pragma once

#include <functional>

#include "platform/files/printer_port.h"
#include "platform/terminal/console.h"
#include "screen/terminal.h"

namespace billing::app {

// Returns the exit status of a normal end (0). A failed file, disk or printer operation
// (io::StopError) shows the stop screen and leaves through screen::ProgramStop, thrown once the
// user has read the message.
int runBilling(screen::Terminal& terminal, platform::PrinterPort& printer);

// Runs the program on `console` with the printer file lpt1.prn and returns the exit status: 0,
// or a stop's code once `restoreTerminal` has run and the stop's message has gone to stderr (an
// allocation that fails anywhere is the stop 7, "Mémoire insuffisante", told on stderr only). An
// ending signal restores the terminal and ends the process by that signal.
int runProgram(platform::Console& console, const std::function<void()>& restoreTerminal);

}  // namespace billing::app
