// The whole program: start-up, the title screen, the main menu loop and the ways out, on a
// given console and printer (runBilling, for tests) or on the console main has opened with the
// printer file lpt1.prn (runProgram).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/files/printer_port.h"
#include "platform/terminal/console.h"
#include "screen/terminal.h"

namespace billing::app {

// What the start-up needs to know of the folder, and what it found there.
struct StartUp {
  // This process holds the folder lock: every save left in the folder is settled.
  bool folderLocked = true;
  // Files that look like a save's leftovers but are not its own, left in place.
  std::vector<std::string> leftInPlace;
  // What the start-up settled that the user should know (a restore cut short finished or
  // removed): French sentences (UTF-8), told on stderr as the run ends.
  std::vector<std::string> settled;
};

// Settles the saves a crash left in the working folder and in the PDF folder, shows the title
// screen and runs the main loop. Returns the exit status of a normal end (0). A failed file, disk
// or printer operation (io::StopError) shows the stop screen and leaves through
// screen::ProgramStop, thrown once the user has read the message.
int runBilling(screen::Terminal& terminal, platform::PrinterPort& printer, StartUp& startUp);
int runBilling(screen::Terminal& terminal, platform::PrinterPort& printer);

// Runs the program on `console` with the printer file lpt1.prn and returns the exit status: 0,
// or a stop's code once `restoreTerminal` has run and the stop's message has gone to stderr (an
// allocation that fails anywhere is the stop 7, "Mémoire insuffisante", told on stderr only). An
// ending signal restores the terminal and ends the process by that signal. Files left in place
// by the start-up are named on stderr at the end, on every way out.
int runProgram(platform::Console& console, const std::function<void()>& restoreTerminal,
               bool folderLocked = true);

}  // namespace billing::app
