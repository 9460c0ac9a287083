// `facturx --imprimer[=NOM]`: once the invoice is issued (or found issued unchanged), its page in
// the register (the PDF beside its XML) is sent to a printer of the printing service, as one job
// titled with the invoice's number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "facturx/run.h"

namespace billing::facturx {

// Issued, but the printer did not take the page (or there is none): the first line on standard
// error says why, naming the printer.
inline constexpr int kNotPrinted = 5;

struct PrinterOption {
  std::optional<std::string> destination;  // "*" for the default one
  std::string refusal;                     // the option is malformed (UTF-8)
};

// Takes `--imprimer` and `--imprimer=NOM` out of `arguments` (those after the program's name).
PrinterOption takePrinterOption(std::vector<const char*>& arguments);

// Sends the page of the invoice whose XML the issue named on standard output
// ("factures/F-0042.xml", as `outcome.toStdout` starts); not printed: kNotPrinted and the reason.
void printIssued(Outcome& outcome, const std::string& destination);

}  // namespace billing::facturx
