// The invoice document: the last saved invoice with all its totals.
#pragma once

#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "platform/printer_port.h"
#include "screen/terminal.h"

namespace printing {

// Reloads the invoice from its files (replacing the one in memory), computes its totals and
// sends the 61 lines at once: no frame, no prompt. Only the company town comes from the header.
void printInvoice(screen::Terminal& terminal, platform::PrinterPort& port,
                  const invoicing::CompanyHeader& header, invoicing::Invoice& invoice);

}  // namespace printing
