// The stop screen of a failed file, disk or printer operation: the French message, the place of
// the failure, a wait for a key, then the end of the program with the code as exit status. The
// operations themselves only throw io::StopError; runOrStop turns it into this screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "io/stop_error.h"
#include "platform/files/stop_codes.h"  // the codes a stop is made with
#include "screen/terminal.h"

namespace billing::screen {

// Thrown by fatalStop once the user has pressed a key; only app::runProgram catches it. It
// carries the exit status and the texts to repeat on stderr once the terminal is restored.
struct ProgramStop {
  int code;
  std::string message;  // code page 437
  std::string place;    // code page 437, as shown: " (fichier ent.dat)", or empty
  std::string detail;   // French (UTF-8): what the system or the converter said; may be empty
};

// Writes at the cursor, as one item, the stop's message (its own, or its code's text from
// messages::stopText) and the place in brackets ("Accès refusé (fichier ent.dat)"), then on the
// next row "Appuyez sur une touche pour retourner au système"; waits for a key and throws
// ProgramStop. The screen is not cleared. The place names what failed ("fichier ent.dat",
// "imprimante"; empty: no brackets); the detail goes to the shell after the stop.
[[noreturn]] void fatalStop(Terminal& terminal, const io::StopError& error);

// Runs the operation; a failure it throws becomes the stop screen, then ProgramStop.
void runOrStop(Terminal& terminal, const std::function<void()>& operation);

}  // namespace billing::screen
