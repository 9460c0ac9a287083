/*
 * Shows a fixed prompt on the screen, then runs the wait animation before returning.
 */
#include "printing/printer_ready.h"

#include "screen/drawing.h"

namespace printing {

void askPrinterReady(screen::Terminal& terminal) {
  terminal.screen().locate(12, 18);
  terminal.screen().writeLine("VERIFIEZ L'IMPRIMANTE EN LIGNE");
  screen::waitAnimation(terminal);
}

}  // namespace printing
