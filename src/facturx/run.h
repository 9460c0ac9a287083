// The operations on the saved invoice of the working folder (fac1.dat to fac4.dat, ent.dat and
// the e-invoice settings): issue it into the register, check it, or write its XML or its
// Factur-X file elsewhere. Each is the handler of its row in operations.cpp.
#pragma once

#include <string_view>

#include "einvoice/einvoice.h"
#include "einvoice/saved_invoice.h"
#include "facturx/command_line.h"

namespace billing::facturx {

// The issue's option: once issued, the page is sent to this printer ("" for the default).
inline constexpr std::string_view kPrinterOption = contracts::facturx::kPrintOption;

// The problems that keep the saved invoice from being issued, on standard error followed by
// « rien n'est émis » (status 1, or 3 for a file that cannot be read), or on standard output.
Outcome preparedProblems(const einvoice::Prepared& prepared, bool toStdout);

// Issues one document into factures/: its XML and its Factur-X file, all or nothing; the path,
// or why not (status 3 or 4).
// `context`: what the register's summary takes from the settings (the client's section...).
Outcome issueDocument(const einvoice::EInvoice& document,
                      const einvoice::SummaryContext& context = {});

// Issues the saved invoice into factures/ (and prints it with --imprimer); a final invoice
// deducts the deposits of its quote.
Outcome issueSavedInvoice(const Request& request);
// --verifier: every problem on a line of standard output, or that all is ready.
Outcome checkSavedInvoice(const Request& request);
// --xml FICHIER, --sortie FICHIER.pdf: the XML, the Factur-X file, to the file or to "-".
Outcome writeXmlPreview(const Request& request);
Outcome writePdfPreview(const Request& request);

// Writes `bytes` to `output` ("-": appended to toStdout), replacing a regular file only (never
// a device, a pipe or a link); a failure sets kFileFailure and its sentence.
void writeOutput(const std::string& output, const std::string& bytes, Outcome& outcome);

}  // namespace billing::facturx
