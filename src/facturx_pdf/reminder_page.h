// The reminder letter for an invoice not paid in time: one A4 page drawn like the invoice page
// (the letterhead at the top left, the client's address on the right, the legal line at the
// foot), stating the invoice, its date and due date, what remains due and how late it is, the
// penalties and the recovery indemnity owed, and how to pay.
#pragma once

#include <string>

#include "einvoice/einvoice.h"

namespace billing::facturx_pdf {

struct ReminderLetter {
  einvoice::Party seller;
  std::string advertLine;  // the letterhead's advertising line; may be empty
  einvoice::Party buyer;   // name and postal address
  einvoice::Date date;     // the letter's date: what is due is counted to it
  std::string invoiceNumber;
  einvoice::Date invoiceDate;
  einvoice::Date dueDate;
  long daysLate = 0;
  einvoice::Amount invoiceTotal, credited, paid, remaining, penalty, indemnity;
  std::string penaltyRate;  // "10,5" (percent a year); empty when none is known
  std::string iban, bic;    // empty without a transfer
  std::string currency = "EUR";
};

// The page as a one-page PDF, with the invoice page's fonts. Throws FacturXError when cairo
// fails, pdf::FontMissing without the fonts (French messages).
std::string reminderPagePdf(const ReminderLetter& letter);

}  // namespace billing::facturx_pdf
