// facturx's operations on the books: payments recorded against the register's documents and
// their reversals, what one document stands at, the unpaid list, the receipts book, the VAT of a
// period, the accounting entries file and the reminder letter. Each takes the books already read
// (the register's documents and the payments) and the values of its command line, and says what
// it did in French.
#pragma once

#include <optional>
#include <string>

#include "books/fec.h"
#include "books/ledger.h"
#include "facturx/run.h"
#include "facturx_pdf/reminder_page.h"

namespace billing::facturx {

// --encaisser: `payment` checked against the ledger, then written to the payments' folder.
Outcome recordPayment(const books::Ledger& ledger, books::PaymentRecord payment,
                      const std::string& folder);
// --annuler-encaissement: the reversal of a payment that stands.
Outcome recordReversal(const books::Ledger& ledger, books::PaymentRecord reversal,
                       const std::string& folder);
// --etat NUMÉRO.
Outcome showDocumentState(const books::Ledger& ledger, const std::string& number,
                          const books::Date& day);
// --impayes [--au].
Outcome listUnpaid(const books::Ledger& ledger, const books::Date& asOf);
// --recettes --du --au [--csv].
Outcome showReceipts(const books::Ledger& ledger, const books::Date& from, const books::Date& to,
                     bool csv);
// --tva --du --au.
Outcome showVat(const books::Ledger& ledger, const books::Date& from, const books::Date& to,
                bool franchise);

// The financial year that closes on `closingDay` (its month and day) of `year`.
struct FinancialYear {
  books::Date first, last;
};
// Nothing when the closing day does not exist every year (29 February).
std::optional<FinancialYear> financialYear(int year, int closingMonth, int closingDay);

// --fec ANNEE [--cloture JJ/MM]: <SIREN>FEC<closing date>.txt in the working folder, written whole,
// or nothing when it would not balance.
Outcome writeAccountingFile(const books::Ledger& ledger, const books::FecAccounts& accounts,
                            const std::string& siren, const FinancialYear& year);

// What the reminder letter takes besides the ledger: the letterhead and how to pay.
struct ReminderSetting {
  einvoice::Party seller;
  std::string advertLine;
  std::string iban, bic;
};

// --relance NUMÉRO [--sortie F.pdf]: the letter kept in relances/ (and written to `output` too
// when given), for a document past due with something still due on `day`.
Outcome writeReminder(const books::Ledger& ledger, const std::string& number,
                      const einvoice::Party& buyer, const ReminderSetting& setting,
                      const books::Date& day, const std::string& output,
                      const std::string& folder = "relances");

}  // namespace billing::facturx
