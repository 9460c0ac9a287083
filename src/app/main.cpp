// billing on the real terminal. Without a usable terminal it says why on stderr and ends with
// status 2.
#include <cstdio>
#include <memory>
#include <string>

#include "app/run_program.h"
#include "platform/curses_console.h"

int main() {
  constexpr int kNoTerminal = 2;
  std::string whyNot;
  std::unique_ptr<platform::CursesConsole> console = platform::CursesConsole::open(whyNot);
  if (!console) {
    std::fputs((whyNot + "\n").c_str(), stderr);
    return kNoTerminal;
  }
  return app::runProgram(*console, [&console] { console->restore(); });
}
