// The books as the user reads them on the terminal: French text, amounts with a decimal comma
// and their digits grouped by three, columns lined up. Pure: the computed books in, UTF-8 out.
#pragma once

#include <string>

#include "books/ledger.h"
#include "books/overdue.h"
#include "books/receipts.h"
#include "books/vat_return.h"

namespace billing::books {

// One document: issued, credited (each credit note), the deposits it deducts, paid (each
// payment and reversal), remaining; for a late one, the days late and what is owed beside.
std::string stateText(const Ledger& ledger, const Document& document, const Date& today);

std::string overdueText(const OverdueList& list, const Date& asOf);
std::string receiptsText(const ReceiptsBook& book, const Date& from, const Date& to);
std::string vatText(const VatReturn& vat, const Date& from, const Date& to);

}  // namespace billing::books
