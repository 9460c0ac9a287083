/*
 * Turns a ledger's documents, credit notes and payment records into dated events, each carrying
 * what it changed in a document's VAT. documentEvents keeps running parts for one payable
 * document, applies an event to them, then settles them to get the difference since the previous
 * event, so events must be applied in date order. ledgerEvents gathers these lists, adds the
 * credit notes that credit no payable document of the ledger, and sorts the whole. Events point
 * into the ledger, which must outlive them.
 */
#include "books/document_events.h"

#include <algorithm>

namespace billing::books {
namespace {

// Wide enough for the product of two 64-bit amounts in mulDiv.
__extension__ typedef __int128 Wide;

bool samePart(const PartChange& p, const VatPart& v, bool natureToo) {
  return p.category == v.category && einvoice::decimalText(p.rate) == einvoice::decimalText(v.rate) &&
         (!natureToo || p.nature == v.nature);
}

// A part as it stands: its own amounts and what of them has fallen due.
struct PartState {
  PartChange part;  // category, rate, nature, exemption code, timing; amounts unused
  std::int64_t basis = 0, tax = 0, declaredBasis = 0, declaredTax = 0;
  std::int64_t changedBasis = 0, changedTax = 0;  // by the event being applied
};

class DocumentParts {
 public:
  explicit DocumentParts(const Document& document) : document_(document) {}

  // Adds (sign 1) `v` to the same part, or takes it off (sign -1) from the same part, else from
  // the part of the same category and rate; else it is a part of its own.
  void apply(const VatPart& v, int sign) {
    PartState* state = nullptr;
    // The first pass wants the same nature; the second accepts another, but only when taking off:
    // a services credit on an invoice with only goods at that rate reduces the goods part.
    for (bool natureToo : {true, false})
      for (PartState& s : parts_)
        if (!state && (natureToo || sign < 0) && samePart(s.part, v, natureToo)) state = &s;
    if (!state) {
      PartState s;
      s.part.category = v.category;
      s.part.rate = v.rate;
      s.part.nature = v.nature;
      s.part.exemptionCode = v.exemptionCode;
      // The timing follows the document that owns these parts, not the deposit or credit note that
      // brought v.
      s.part.timing = timingOf(document_, v.nature);
      parts_.push_back(std::move(s));
      state = &parts_.back();
    }
    state->basis += sign * v.basis.cents;
    state->tax += sign * v.tax.cents;
    state->changedBasis += sign * v.basis.cents;
    state->changedTax += sign * v.tax.cents;
  }

  // What has fallen due once `paid` of `payable` is paid; the changes since the last call.
  std::vector<PartChange> settle(std::int64_t paid, std::int64_t payable) {
    std::vector<PartChange> changes;
    // Paying more than is asked declares no more than the whole, and a negative total counts as
    // nothing received.
    const std::int64_t received = std::clamp<std::int64_t>(paid, 0, std::max<std::int64_t>(payable, 0));
    for (PartState& s : parts_) {
      std::int64_t basis = s.basis, tax = s.tax;
      // With nothing left to ask there is no ratio to take, so what credits have left of the part
      // counts as due in full.
      if (s.part.timing == VatTiming::OnPayment && payable > 0) {
        // The share comes from the running totals, not from one payment, so rounding does not pile
        // up. With basis 10000 and tax 2000 on 12000 asked, 4000 paid gives 3333 and 667; the last
        // 8000 then adds 6667 and 1333.
        basis = mulDiv(received, s.basis, payable);
        tax = mulDiv(received, s.tax, payable);
      }
      PartChange c = s.part;
      c.basis = {s.changedBasis};
      c.tax = {s.changedTax};
      c.declaredBasis = {basis - s.declaredBasis};
      c.declaredTax = {tax - s.declaredTax};
      s.declaredBasis = basis;
      s.declaredTax = tax;
      s.changedBasis = s.changedTax = 0;
      if (c.basis.cents != 0 || c.tax.cents != 0 || c.declaredBasis.cents != 0 ||
          c.declaredTax.cents != 0)
        changes.push_back(std::move(c));
    }
    return changes;
  }

 private:
  const Document& document_;
  std::vector<PartState> parts_;
};

// The order of events on one day: issues and credits, then payments in the order recorded.
struct Ordered {
  long day;
  int rank;
  std::uint64_t tie;
};
bool before(const Ordered& a, const Ordered& b) {
  if (a.day != b.day) return a.day < b.day;
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.tie < b.tie;
}

Ordered orderOf(const DocumentEvent& e, const Ledger& ledger) {
  const bool payment = e.kind == DocumentEvent::Kind::Payment || e.kind == DocumentEvent::Kind::Reversal;
  const Document* d = e.kind == DocumentEvent::Kind::Credit ? e.creditNote : e.document;
  // The pointer difference is the document's place in the ledger, so d must point into the
  // ledger's own documents, not at a copy.
  return {dayNumber(e.date), payment ? 1 : 0,
          payment ? e.record->sequence
                  : static_cast<std::uint64_t>(d - ledger.documents().data())};
}

}  // namespace

VatTiming timingOf(const Document& document, Nature nature) {
  // Tested first, so the option for debits prevails even for a deposit.
  if (document.vatOnDebits) return VatTiming::OnIssue;
  if (document.kind == DocumentKind::Deposit || nature == Nature::Services)
    return VatTiming::OnPayment;
  return VatTiming::OnIssue;
}

std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
  Wide n = Wide(a) * Wide(b);
  Wide d = c;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // Adding half the divisor before a truncating division rounds to the nearest: 5 x 1 / 2 gives
  // (10 + 2) / 4 = 3. Negatives are flipped first, so -5 gives -3.
  const Wide q = n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
  return static_cast<std::int64_t>(q);
}

std::vector<DocumentEvent> documentEvents(const Ledger& ledger, const Document& payable) {
  DocumentParts parts(payable);
  for (const VatPart& v : payable.vat) parts.apply(v, 1);
  // Deposits come off the parts before the issue is settled, so the issue event carries net
  // amounts only. Preceding numbers that are unknown or not deposits are passed over.
  if (payable.kind == DocumentKind::FinalInvoice)
    for (const std::string& number : payable.preceding)
      if (const Document* deposit = ledger.find(number);
          deposit && deposit->kind == DocumentKind::Deposit)
        for (const VatPart& v : deposit->vat) parts.apply(v, -1);

  std::int64_t asked = payable.payable.cents, paid = 0;
  std::vector<DocumentEvent> events;
  DocumentEvent issue;
  issue.kind = DocumentEvent::Kind::Issue;
  issue.date = payable.issueDate;
  issue.document = &payable;
  issue.parts = parts.settle(paid, asked);
  events.push_back(std::move(issue));

  std::vector<DocumentEvent> later;
  for (const Document* credit : ledger.creditNotesOf(payable.number)) {
    DocumentEvent e;
    e.kind = DocumentEvent::Kind::Credit;
    e.date = credit->issueDate;
    e.document = &payable;
    e.creditNote = credit;
    later.push_back(std::move(e));
  }
  for (const PaymentRecord* r : ledger.recordsOf(payable.number)) {
    DocumentEvent e;
    e.kind = r->kind == PaymentRecord::Kind::Payment ? DocumentEvent::Kind::Payment
                                                     : DocumentEvent::Kind::Reversal;
    e.date = r->date;
    e.document = &payable;
    e.record = r;
    later.push_back(std::move(e));
  }
  std::stable_sort(later.begin(), later.end(), [&](const DocumentEvent& a, const DocumentEvent& b) {
    return before(orderOf(a, ledger), orderOf(b, ledger));
  });
  for (DocumentEvent& e : later) {
    if (e.kind == DocumentEvent::Kind::Credit) {
      // The amount asked and the parts must both drop before settling. With 6000 paid on 12000
      // (10000 + 2000), 5000 and 1000 are declared; a credit of 6000 leaves 5000 + 1000 on 6000,
      // fully paid, so the declared amounts do not change.
      asked -= e.creditNote->payable.cents;
      for (const VatPart& v : e.creditNote->vat) parts.apply(v, -1);
    } else {
      paid += e.kind == DocumentEvent::Kind::Payment ? e.record->amount.cents : -e.record->amount.cents;
    }
    e.parts = parts.settle(paid, asked);
    events.push_back(std::move(e));
  }
  return events;
}

std::vector<DocumentEvent> ledgerEvents(const Ledger& ledger) {
  std::vector<DocumentEvent> events;
  for (const Document& d : ledger.documents()) {
    if (isPayable(d)) {
      std::vector<DocumentEvent> own = documentEvents(ledger, d);
      std::move(own.begin(), own.end(), std::back_inserter(events));
      continue;
    }
    // creditNotesOf goes by this same first number, so skipping the note here keeps it from being
    // counted twice.
    const Document* credited = d.preceding.empty() ? nullptr : ledger.find(d.preceding.front());
    if (credited && isPayable(*credited)) continue;  // among the credited document's events
    // A credit note of its own: what it credits is taken off on its date.
    DocumentEvent e;
    e.kind = DocumentEvent::Kind::Credit;
    e.date = d.issueDate;
    e.document = &d;
    e.creditNote = &d;
    for (const VatPart& v : d.vat) {
      PartChange c;
      c.category = v.category;
      c.rate = v.rate;
      c.nature = v.nature;
      c.exemptionCode = v.exemptionCode;
      c.timing = VatTiming::OnIssue;
      c.basis = c.declaredBasis = {-v.basis.cents};
      c.tax = c.declaredTax = {-v.tax.cents};
      e.parts.push_back(std::move(c));
    }
    events.push_back(std::move(e));
  }
  std::stable_sort(events.begin(), events.end(), [&](const DocumentEvent& a, const DocumentEvent& b) {
    return before(orderOf(a, ledger), orderOf(b, ledger));
  });
  return events;
}

}  // namespace billing::books
