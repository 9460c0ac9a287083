// Small registers for the books' tests: documents and payments written in a line each.
#pragma once

#include <string>
#include <vector>

#include "books/document_events.h"
#include "books/ledger.h"

namespace bookcases {

using namespace billing::books;

// Takes the day first, unlike Date, whose fields run year, month, day: day(31, 1) is 31 January
// 2027.
inline Date day(int d, int m, int y = 2027) { return Date{y, m, d}; }

// A part at a rate given as text ("20", "5.5"), its VAT rounded to the cent.
inline VatPart part(Nature nature, const char* rate, std::int64_t basisCents,
                    const char* category = "S") {
  VatPart p;
  p.category = category;
  p.nature = nature;
  std::string text = rate;
  const std::size_t point = text.find('.');
  // The scale must be read before the point is erased: in "5.5" the point is at index 1 of 3
  // characters, which gives scale 1, and the remaining "55" becomes the units. A whole rate such
  // as "20" has scale 0.
  p.rate.scale = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  if (point != std::string::npos) text.erase(point, 1);
  p.rate.units = std::stoll(text);
  p.basis = {basisCents};
  // A hundred for the percent, then ten for each decimal of the rate: 200.00 at 5.5 is 20000 * 55
  // / 1000 = 1100 cents.
  std::int64_t divisor = 100;
  for (int s = 0; s < p.rate.scale; ++s) divisor *= 10;
  p.tax = {mulDiv(basisCents, p.rate.units, divisor)};
  return p;
}

inline Document document(DocumentKind kind, std::string number, Date issued, std::string client,
                         std::vector<VatPart> parts) {
  Document d;
  d.kind = kind;
  d.number = std::move(number);
  d.issueDate = issued;
  d.client = std::move(client);
  d.vat = std::move(parts);
  // Basis plus VAT of the parts, so the document balances as built. A test that deducts a deposit,
  // adds a rounding or wants a mismatch has to change payable itself afterwards.
  for (const VatPart& p : d.vat) d.payable.cents += p.basis.cents + p.tax.cents;
  d.penaltyRate = Decimal{10, 0};  // 10 % a year
  return d;
}

inline Document invoice(std::string number, Date issued, std::string client,
                        std::vector<VatPart> parts) {
  return document(DocumentKind::Invoice, std::move(number), issued, std::move(client),
                  std::move(parts));
}

inline Document creditNote(std::string number, Date issued, std::string credited,
                           std::string client, std::vector<VatPart> parts) {
  Document d = document(DocumentKind::CreditNote, std::move(number), issued, std::move(client),
                        std::move(parts));
  d.preceding = {std::move(credited)};
  d.penaltyRate.reset();
  return d;
}

inline PaymentRecord payment(std::string invoice, Date date, std::int64_t cents,
                             std::uint64_t sequence,
                             PaymentMeans means = PaymentMeans::Transfer) {
  PaymentRecord r;
  r.invoice = std::move(invoice);
  // Recorded on the very day it bears; a test of a date still to come sets recorded back
  // afterwards.
  r.date = r.recorded = date;
  r.amount = {cents};
  r.means = means;
  r.sequence = sequence;
  return r;
}

inline PaymentRecord reversal(std::string invoice, Date paymentDate, std::int64_t cents,
                              Date date, std::uint64_t sequence) {
  // The record's own date is the day of the cancellation, while paymentDate tells which payment is
  // cancelled.
  PaymentRecord r = payment(std::move(invoice), date, cents, sequence);
  r.kind = PaymentRecord::Kind::Reversal;
  r.paymentDate = paymentDate;
  return r;
}

}  // namespace bookcases
