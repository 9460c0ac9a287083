// The three print items. Each loads what it prints from its files (the printed invoice and pay
// record then stay in memory, as the work area's own), computes the figures, builds the document
// and sends it to the printer. File and printer failures leave as io::StopError.
#pragma once

#include "app/work_area.h"
#include "platform/files/printer_port.h"
#include "screen/terminal.h"

namespace billing::app {

// The operation frame, the readiness prompt, then the letterhead of the header in memory.
void printLetterhead(screen::Terminal& terminal, platform::PrinterPort& port, const WorkArea& work);
// The saved invoice, reloaded into the work area, with its totals: no frame, no prompt.
void printInvoice(platform::PrinterPort& port, WorkArea& work);
// The reading notice, the saved pay record reloaded into the work area, then the slip with the
// employee and the company in memory: no frame, no readiness prompt.
void printPaySlip(screen::Terminal& terminal, platform::PrinterPort& port, WorkArea& work);

}  // namespace billing::app
