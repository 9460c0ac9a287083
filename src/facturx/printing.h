// `facturx --imprimer[=NOM]`: once the invoice is issued (or found issued unchanged), its page in
// the register (the PDF beside its XML) is sent to a printer of the printing service through
// billing-print, as one job titled with the invoice's number.
#pragma once

#include <string>

#include "contracts/billing_print.h"
#include "facturx/operation.h"

namespace billing::facturx {

// Sends the page of the invoice whose XML the issue named on standard output; not printed
// (kNotPrinted), the first line on standard error says why, naming the printer. `sender`: the
// path of billing-print.
void printIssued(Outcome& outcome, const std::string& destination,
                 const std::string& sender = contracts::billing_print::besideProgram());

}  // namespace billing::facturx
