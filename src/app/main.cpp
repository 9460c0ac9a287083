// billing: the program on the real terminal and the printer file lpt1.prn. A stop on a failed
// operation or an ending signal puts the terminal back before anything is written to stderr.
#include <cstdio>
#include <string>

#include "app/billing.h"
#include "platform/cp437.h"
#include "platform/curses_console.h"
#include "platform/interrupted.h"
#include "platform/printer_port.h"
#include "screen/fatal_stop.h"
#include "screen/terminal.h"

namespace {

constexpr int kNoTerminal = 2;

void tellUser(const std::string& utf8) { std::fputs((utf8 + "\n").c_str(), stderr); }

}  // namespace

int main() {
  std::string whyNot;
  std::unique_ptr<platform::CursesConsole> console = platform::CursesConsole::open(whyNot);
  if (!console) {
    tellUser(whyNot);
    return kNoTerminal;
  }
  screen::Terminal terminal(*console);
  platform::FilePrinterPort printer;
  try {
    const int status = app::runBilling(terminal, printer);
    console->restore();
    return status;
  } catch (const screen::ProgramStop& stop) {
    console->restore();
    std::string text = platform::cp437ToUtf8(stop.message + stop.place);
    if (!stop.detail.empty()) text += " : " + stop.detail;
    tellUser(text);
    return stop.code;
  } catch (const platform::Interrupted& interrupted) {
    console->restore();
    platform::endBySignal(interrupted.signal);
  }
}
