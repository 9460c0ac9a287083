/*
 * Writes one line over what the caller has drawn, then runs the wait animation.
 */
#include "screen/notice.h"

#include "screen/drawing.h"

namespace billing::screen {

void showNotice(Terminal& terminal, std::string_view text) {
  terminal.screen().locate(12, 18);
  terminal.screen().writeLine(text);
  waitAnimation(terminal);
}

}  // namespace billing::screen
