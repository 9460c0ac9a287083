// Why the console could not take the terminal: what failed, never a text. The program says it
// to the user in its own language.
#pragma once

#include <string>

namespace billing::platform {

struct ConsoleFailure {
  enum class Reason {
    None,
    NotATerminal,        // standard input or output is not a terminal
    NoTerminalType,      // TERM is unset or empty
    NoUtf8Locale,        // no UTF-8 locale to show the screen with
    Unreadable,          // the terminal's settings could not be read (`error`)
    UnknownType,         // curses knows no terminal `terminal`
    NoCursorAddressing,  // the terminal `terminal` cannot place its cursor
    AlreadyInUse,        // this program's console already holds a terminal
    NoWakeupPipe,        // the pipe that wakes the key wait on a signal (`error`)
  };
  Reason reason = Reason::None;
  int error = 0;         // errno, for Unreadable and NoWakeupPipe; 0 when none was given
  std::string terminal;  // the terminal type, for UnknownType and NoCursorAddressing
};

}  // namespace billing::platform
