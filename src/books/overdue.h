// What is owed on a day: the documents not paid in full, how late each is, and for a late one
// the late-payment penalty (the annual rate in force when it was issued, on what remained due
// each day: days x rate x amount / 365, to the cent) and the fixed recovery indemnity (40 €,
// owed by business clients only). Totals per client.
#pragma once

#include <vector>

#include "books/ledger.h"

namespace billing::books {

// The fixed indemnity for recovery costs (art. L441-10 and D441-5 du code de commerce).
inline constexpr Amount kRecoveryIndemnity{4000};
// Without a due date on the invoice, payment is due thirty days after it.
inline constexpr long kDefaultPaymentDays = 30;

Date dueDateOf(const Document& document);

// The penalty on `document` from the day after its due date to `asOf`: each day counts what
// remained due at its start (issued, less the credit notes and the payments dated before it).
// 0 without a rate.
Amount latePenalty(const Ledger& ledger, const Document& document, const Date& asOf);

struct OverdueRow {
  const Document* document = nullptr;
  Date dueDate;
  long daysLate = 0;  // 0 when not yet due
  Amount remaining;
  Amount penalty;
  Amount indemnity;
  bool rateKnown = false;  // the register keeps a penalty rate for the document
};

struct ClientOwing {
  std::string client;
  Amount remaining, penalty, indemnity;
};

struct OverdueList {
  std::vector<OverdueRow> rows;       // by client (in the order first met), then by due date
  std::vector<ClientOwing> clients;   // one per client of the rows, in the same order
  Amount remaining, penalty, indemnity;
};

// The documents issued on or before `asOf` with something still due on that day.
OverdueList overdueList(const Ledger& ledger, const Date& asOf);

// One document's row (also for one fully paid: remaining 0).
OverdueRow overdueRow(const Ledger& ledger, const Document& document, const Date& asOf);

}  // namespace billing::books
