// `facturx --imprimer[=NOM]`: once the invoice is issued (or found issued unchanged), its page in
// the register (the PDF beside its XML) is sent to a printer of the printing service, as one job
// titled with the invoice's number.
#pragma once

#include <string>

#include "facturx/operation.h"

namespace billing::facturx {

// Issued, but the printer did not take the page (or there is none): the first line on standard
// error says why, naming the printer.
inline constexpr int kNotPrinted = 5;

// Sends the page of the invoice whose XML the issue named on standard output
// ("factures/F-0042.xml", as `outcome.toStdout` starts); not printed: kNotPrinted and the reason.
void printIssued(Outcome& outcome, const std::string& destination);

}  // namespace billing::facturx
