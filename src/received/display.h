// A received invoice shown in French on an 80-column terminal: what it is and its dates, the
// seller and the buyer side by side, the lines as a table, allowances and charges, the VAT per
// category and rate beside the totals, the payment, the notes, then what the checks found.
// Every text from the file is made safe for the terminal first.
#pragma once

#include <string>

#include "received/checks.h"
#include "received/reading.h"
#include "received/received_folder.h"

namespace billing::received {

inline constexpr std::size_t kDisplayColumns = 80;

// "facture", "avoir", "facture d'acompte", "facture rectificative", "autofacture", or
// "document (code 326)" for another type.
std::string kindName(const std::string& typeCode);
// "1 234,56 €" for EUR, "1 234,56 CHF" otherwise; the text as written when it is no number.
std::string moneyText(const FileNumber& amount, const std::string& currency);
// "15/01/2026", or the text as written when it is not a date.
std::string dateShown(const FileDate& date);

// The whole display, lines of at most 80 characters, each ending in a newline (UTF-8).
std::string displayText(const Reading& reading, const CheckReport& report);

// The kept invoices, one line each under a title line: issue date, seller, number, total
// including VAT, due date; a file that cannot be read says so on its line.
std::string keptListText(const KeptList& list);

}  // namespace billing::received
