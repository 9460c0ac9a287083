/*
 * Turns a failed operation into the stop screen and the end of the program. runOrStop catches
 * io::StopError alone, other exceptions pass through, and it returns only when the operation
 * succeeded, because fatalStop always leaves by throwing.
 */
#include "screen/fatal_stop.h"

#include "platform/terminal/cp437.h"
#include "messages/system_failure.h"

namespace billing::screen {

namespace {

using namespace billing::platform::literals;

constexpr auto kPressKeyText = "Appuyez sur une touche pour retourner au système"_cp;

}  // namespace

void fatalStop(Terminal& terminal, const io::StopError& error) {
  const std::string message(error.message.empty() ? messages::stopText(error.code) : error.message);
  // The leading blank belongs to the place, so an empty place adds nothing after the message.
  const std::string shownPlace = error.place.empty() ? "" : " (" + error.place + ")";
  Screen& screen = terminal.screen();
  screen.writeLine(message + shownPlace);
  screen.write(kPressKeyText);
  terminal.readKey();
  throw ProgramStop{error.code, message, shownPlace, error.detail};
}

void runOrStop(Terminal& terminal, const std::function<void()>& operation) {
  try {
    operation();
  } catch (const io::StopError& error) {
    fatalStop(terminal, error);
  }
}

}  // namespace billing::screen
