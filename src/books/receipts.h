// The receipts book: the payments received in a period, in date order (a reversal as a
// negative line on its own date), with the client, the document and the means, and the total;
// also as a spreadsheet's text (UTF-8, ';' between fields, decimal comma, a header line).
#pragma once

#include <string>
#include <vector>

#include "books/ledger.h"

namespace billing::books {

struct ReceiptRow {
  const PaymentRecord* record = nullptr;
  std::string client;  // the document's client, or empty when the document is unknown
  Amount amount;       // negative for a reversal
};

struct ReceiptsBook {
  std::vector<ReceiptRow> rows;
  Amount total;
};

// The records dated from `from` to `to`, both included.
ReceiptsBook receiptsBook(const Ledger& ledger, const Date& from, const Date& to);

// The book as CSV lines (UTF-8 with its byte order mark, CR LF): the header
// Date;Client;Facture;Montant;Mode;Référence;Annule l'encaissement du, a line per receipt, then
// the total line.
std::string receiptsCsv(const ReceiptsBook& book);

// A field of a CSV line: in quotes when it holds the separator, a quote or a line end, and
// never read by a spreadsheet as a formula (a leading = + - @ is preceded by a quote mark).
std::string csvField(std::string_view text);

}  // namespace billing::books
