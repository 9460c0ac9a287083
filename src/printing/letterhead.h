// The letterhead: the company header printed as a centred, decorated block.
#pragma once

#include "invoicing/company_header.h"
#include "platform/printer_port.h"
#include "screen/terminal.h"

namespace printing {

// The operation frame, the readiness prompt, then the twelve lines of the letterhead. The
// printer is left in title mode for the next document.
void printLetterhead(screen::Terminal& terminal, platform::PrinterPort& port,
                     const invoicing::CompanyHeader& header);

}  // namespace printing
