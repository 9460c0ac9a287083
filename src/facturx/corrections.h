// The documents that correct or prepare an invoice: the credit note of an issued invoice
// (--avoir), the deposit invoice on a quote (--acompte), and the deposits a final invoice
// deducts. Each is the handler of its row in operations.cpp.
#pragma once

#include <string>

#include "einvoice/einvoice.h"
#include "facturx/operation.h"

namespace billing::facturx {

// --avoir FACTURE --numero NUMÉRO [--date] [--motif] [--montant HT --taux R]...
Outcome issueCreditNote(const Request& request);

// --acompte --numero NUMÉRO --devis DEVIS (--montant TTC | --pourcentage P --total-devis TTC)
// [--taux R] [--date]
Outcome issueDepositInvoice(const Request& request);

// Why a document is not issued: the exit status (kIssued when nothing is refused) and one
// sentence.
struct Refusal {
  int status = 0;
  std::string sentence;
};

// The outcome that says it, on standard error followed by « rien n'est émis », or (for
// --verifier) on standard output.
Outcome refusalOutcome(const Refusal& refusal, bool toStdout = false);

// When the invoice names a quote whose deposit invoices are in the register and not deducted
// by another final invoice: the invoice made the final one that deducts them.
Refusal deductQuoteDeposits(einvoice::EInvoice& invoice);

}  // namespace billing::facturx
