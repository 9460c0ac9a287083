// Credit notes: what remains of an issued invoice to credit after its earlier credit notes, and
// the credit note (type 381) of the whole invoice or of amounts at some of its rates. Pure: the
// issued invoice and its earlier credit notes come from the register, nothing is read here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "einvoice/einvoice.h"

namespace billing::einvoice {

// What a document of the register amounts to, per VAT category and rate and in all: enough to
// know how much of an invoice its credit notes have cancelled.
struct DocumentAmounts {
  std::vector<VatBreakdown> vat;
  Amount grandTotal;
};

DocumentAmounts amountsOf(const EInvoice& document);

// The invoice's breakdowns less what `earlier` credit notes credited at the same category and
// rate (basis and VAT), in the invoice's order; a rate fully credited stays with 0.
std::vector<VatBreakdown> remainingByRate(const EInvoice& invoice,
                                          std::span<const DocumentAmounts> earlier);

// An amount excluding VAT to credit at one of the invoice's rates.
struct CreditPart {
  Amount exclVat;
  Decimal rate;
};

struct CreditRequest {
  std::string number;  // the credit note's own number
  Date issueDate;
  std::string reason;            // may be empty
  std::vector<CreditPart> parts;  // empty: all that remains of the invoice
};

struct CreditResult {
  std::optional<EInvoice> creditNote;
  std::string refusal;  // one French sentence when there is no credit note
};

// The credit note of `invoice` (as issued), after its `earlier` credit notes: the same parties,
// VAT categories and references, positive amounts, the invoice as the preceding one (BT-25,
// BT-26), the reason as a note. Without parts, and no earlier credit note, the invoice's own
// lines; with earlier ones, one line per rate for what remains. Refused when it would credit more
// than what remains, in all or at one rate, or at a rate that is not the invoice's.
CreditResult creditNoteFor(const EInvoice& invoice, std::span<const DocumentAmounts> earlier,
                           const CreditRequest& request);

}  // namespace billing::einvoice
