/*
 * Builds the book of receipts for a period and writes it as CSV. receiptsBook picks the ledger's
 * records by date, both ends included, signs and totals them; receiptsCsv prints the rows in that
 * order. Rows point to the ledger's records, so the ledger must outlive the book.
 */
#include "books/receipts.h"

#include <algorithm>

#include "einvoice/checks.h"
#include "einvoice/figures.h"

namespace billing::books {

ReceiptsBook receiptsBook(const Ledger& ledger, const Date& from, const Date& to) {
  ReceiptsBook book;
  const long first = dayNumber(from), last = dayNumber(to);
  for (const PaymentRecord& r : ledger.records()) {
    const long day = dayNumber(r.date);
    if (day < first || day > last) continue;
    const Document* d = ledger.find(r.invoice);
    // A reversal counts as negative on its own date: 100 € received in January and cancelled in
    // February leaves January at 100 and puts -100 in February. A record whose document isn't
    // found still counts, with no client name.
    ReceiptRow row{&r, d ? d->client : std::string(),
                   {r.kind == PaymentRecord::Kind::Payment ? r.amount.cents : -r.amount.cents}};
    book.total.cents += row.amount.cents;
    book.rows.push_back(std::move(row));
  }
  // Records are in the order recorded; the book is in the order of the days.
  std::stable_sort(book.rows.begin(), book.rows.end(), [](const ReceiptRow& a, const ReceiptRow& b) {
    return dayNumber(a.record->date) < dayNumber(b.record->date);
  });
  return book;
}

std::string csvField(std::string_view text) {
  std::string field(text);
  // A spreadsheet may run text with such a start as a formula; the apostrophe prevents that. It
  // goes in before the quoting, so it ends up inside the quotes.
  if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@'))
    field.insert(0, 1, '\'');
  if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string receiptsCsv(const ReceiptsBook& book) {
  // The byte order mark first: without it a spreadsheet may read the accents as another
  // encoding's.
  std::string csv = "\xEF\xBB\xBF" "Date;Client;Facture;Montant;Mode;Référence;Annule l'encaissement du\r\n";
  for (const ReceiptRow& row : book.rows) {
    const PaymentRecord& r = *row.record;
    const bool reversal = r.kind == PaymentRecord::Kind::Reversal;
    // The amount skips csvField, whose apostrophe would turn a negative figure into text.
    csv += einvoice::frenchDate(r.date) + ";" + csvField(row.client) + ";" + csvField(r.invoice) +
           ";" + einvoice::frenchAmount(row.amount) + ";" + meansName(r.means) + ";" +
           csvField(r.reference) + ";" +
           (reversal ? einvoice::frenchDate(r.paymentDate) : std::string()) + "\r\n";
  }
  csv += "Total;;;" + einvoice::frenchAmount(book.total) + ";;;\r\n";
  return csv;
}

}  // namespace billing::books
