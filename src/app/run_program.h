// billing on a console that main has opened: the session, then the way out. Kept free of the
// screen layer's names so that main can include it beside the terminal backend.
#pragma once

#include <functional>

#include "platform/console.h"

namespace app {

// Runs the program on `console` with the printer file lpt1.prn and returns the exit status: 0,
// or a stop's code once `restoreTerminal` has run and the stop's message has gone to stderr (an
// allocation that fails anywhere is the stop 7, "Mémoire insuffisante", told on stderr only). An
// ending signal restores the terminal and ends the process by that signal.
int runProgram(platform::Console& console, const std::function<void()>& restoreTerminal);

}  // namespace app
