// The readiness prompt shown before the letterhead is printed.
#pragma once

#include "screen/terminal.h"

namespace printing {

// "VERIFIEZ L'IMPRIMANTE EN LIGNE" at row 12, column 18 in the colours in force, then the wait
// animation until any key. Nothing about the printer is checked.
void askPrinterReady(screen::Terminal& terminal);

}  // namespace printing
