/*
 * Writes the text, then hands the terminal to the wait animation before returning.
 */
#include "payroll/request_line.h"

#include "screen/drawing.h"

namespace payroll {

void showRequestLine(screen::Terminal& terminal, std::string_view text) {
  terminal.screen().locate(12, 18);
  terminal.screen().writeLine(text);
  screen::waitAnimation(terminal);
}

}  // namespace payroll
