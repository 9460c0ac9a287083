// The entry screen of the invoice.
#pragma once

#include "invoicing/invoice.h"
#include "screen/terminal.h"

namespace billing::invoicing {

// A frame and the thirty prompts at their places. Every entered field is replaced as its answer
// is accepted; the reserved numbers are left alone.
void enterInvoice(screen::Terminal& terminal, Invoice& invoice);

}  // namespace billing::invoicing
