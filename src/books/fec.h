// The accounting entries file (fichier des écritures comptables) of a financial year, built from
// the document events: the sales journal (client, sales of services and of goods, VAT collected,
// or awaiting its payment for services and deposits, and moved when paid; credit notes the other
// way round) and the bank journal (the payments received and their reversals). The 18 columns
// in their order and names, tab separated, one header line, dates AAAAMMJJ, amounts with a
// decimal comma, entries numbered continuously in date order, text in ISO 8859-15.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/ledger.h"
#include "einvoice/settings.h"

namespace billing::books {

// The account numbers, each overridable in efacture.conf.
using FecAccounts = einvoice::AccountNumbers;

struct FecLine {
  std::string account;
  std::string accountLabel;
  std::string auxNumber;  // the client's own account, on the client account's lines
  std::string auxLabel;
  std::int64_t cents = 0;  // above 0 a debit, below 0 a credit
};

struct FecEntry {
  std::string journal;  // "VT", "BQ"
  std::string journalLabel;
  Date date;
  std::string pieceRef;
  Date pieceDate;
  std::string label;
  Date validDate;
  std::vector<FecLine> lines;
};

// Hands each entry dated from `first` to `last` (the financial year) to `take`, in date order.
void forEachFecEntry(const Ledger& ledger, const FecAccounts& accounts, const Date& first,
                     const Date& last, const std::function<void(const FecEntry&)>& take);
// The same entries, together.
std::vector<FecEntry> fecEntries(const Ledger& ledger, const FecAccounts& accounts,
                                 const Date& first, const Date& last);

// The file's text made entry by entry, numbered from 1, so that a large year need not be held
// whole: the header first, then each entry's lines as it is added.
class FecWriter {
 public:
  FecWriter();
  // Adds the entry's lines; false, with `refusal` set, when it does not balance (and after).
  bool add(const FecEntry& entry);
  // The text made since the last call, ISO 8859-15.
  std::string take();
  std::size_t pending() const { return text_.size(); }

  std::optional<std::string> refusal;
  std::size_t entries = 0;
  std::int64_t debit = 0, credit = 0;  // totals, in cents

 private:
  std::string text_;
};

struct FecFile {
  std::string bytes;                   // the file, ISO 8859-15
  std::optional<std::string> refusal;  // set when an entry does not balance
  std::size_t entries = 0;
  std::int64_t debit = 0, credit = 0;  // totals, in cents
};

// The whole file of the entries; refused (bytes empty) when one would not balance.
FecFile fecFile(const std::vector<FecEntry>& entries);

// "123456789FEC20261231.txt".
std::string fecFileName(const std::string& siren, const Date& closing);

// UTF-8 text as ISO 8859-15: a character it does not have becomes '?', a control character
// (a tab, a line end) a blank, so no text can break a line or a column.
std::string latin9(std::string_view utf8);

// The 18 column names of the header, in their order.
extern const char* const kFecColumns[18];

}  // namespace billing::books
