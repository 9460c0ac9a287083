// What happens to a document's VAT, event by event: its issue, each credit note on it, each
// payment and reversal. For every part (category, rate, goods or services) an event changes
// the part's own amounts (the issue adds them, a credit note takes off what it credits) and the
// VAT that has fallen due: goods (and every part under the option for debits) on the document's
// date, services and every deposit as they are paid, pro rata of what is paid of what remains
// asked, so that a document paid in full has declared its whole VAT to the cent. The VAT of a
// period and the accounting entries both walk these events.
#pragma once

#include <vector>

#include "books/ledger.h"

namespace billing::books {

enum class VatTiming { OnIssue, OnPayment };

// When the VAT of a part of `document` falls due.
VatTiming timingOf(const Document& document, Nature nature);

struct PartChange {
  std::string category;
  Decimal rate;
  Nature nature = Nature::Services;
  std::string exemptionCode;
  VatTiming timing = VatTiming::OnIssue;
  Amount basis;          // change of the part's own amount excluding VAT
  Amount tax;            // change of the part's own VAT
  Amount declaredBasis;  // change of the basis that has fallen due
  Amount declaredTax;    // change of the VAT that has fallen due
};

struct DocumentEvent {
  enum class Kind { Issue, Credit, Payment, Reversal };
  Kind kind = Kind::Issue;
  Date date;
  const Document* document = nullptr;     // the document the parts belong to
  const Document* creditNote = nullptr;   // Credit: the credit note
  const PaymentRecord* record = nullptr;  // Payment, Reversal
  std::vector<PartChange> parts;          // the parts that change (none for a payment of a
                                          // document whose VAT all fell due at issue)
};

// The events of one document that payments are recorded against, in date order.
std::vector<DocumentEvent> documentEvents(const Ledger& ledger, const Document& payable);

// The events of every document of the ledger (a credit note that names no document of the
// ledger is an event of its own, its VAT taken off on its date), in date order: for each date,
// the issues and credits before the payments, documents in the ledger's order.
std::vector<DocumentEvent> ledgerEvents(const Ledger& ledger);

// a x b / c rounded to the nearest, half away from zero (c not 0), without overflow.
std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c);

}  // namespace billing::books
