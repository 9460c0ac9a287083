/*
 * Runs one billing session and turns its end, whether a normal return, a ProgramStop or an
 * Interrupted, into an exit status or an end by signal, calling restoreTerminal first in each
 * case.
 */
#include "app/run_program.h"

#include <cstdio>
#include <string>

#include "app/billing.h"
#include "platform/cp437.h"
#include "platform/interrupted.h"
#include "platform/printer_port.h"
#include "screen/fatal_stop.h"
#include "screen/terminal.h"

namespace app {

int runProgram(platform::Console& console, const std::function<void()>& restoreTerminal) {
  screen::Terminal terminal(console);
  platform::FilePrinterPort printer;
  try {
    const int status = runBilling(terminal, printer);
    restoreTerminal();
    return status;
  } catch (const screen::ProgramStop& stop) {
    restoreTerminal();
    // The message stays readable in the shell once the screen has gone.
    std::string text = platform::cp437ToUtf8(stop.message + stop.place);
    // Added after the code page 437 conversion, so the detail must already be UTF-8.
    if (!stop.detail.empty()) text += " : " + stop.detail;
    std::fputs((text + "\n").c_str(), stderr);
    return stop.code;
  } catch (const platform::Interrupted& interrupted) {
    restoreTerminal();
    // No return follows: this call must not come back.
    platform::endBySignal(interrupted.signal);
  }
}

}  // namespace app
