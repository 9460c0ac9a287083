/*
 * Works out what clients owe on a given day and what lateness adds. overdueList has overdueRow
 * fill a row for each payable document issued by then, keeps the rows with something left to pay,
 * and adds them up by client and overall. overdueRow takes the balance from stateOf and, once the
 * due date is past, the penalty from latePenalty, which replays credit notes and payments by day.
 * Rows point to the ledger's own documents, so the ledger must outlive them.
 */
#include "books/overdue.h"

#include <algorithm>
#include <map>

#include "books/document_events.h"

namespace billing::books {

Date dueDateOf(const Document& document) {
  if (document.dueDate) return *document.dueDate;
  return dateOfDay(dayNumber(document.issueDate) + kDefaultPaymentDays);
}

Amount latePenalty(const Ledger& ledger, const Document& document, const Date& asOf) {
  if (!document.penaltyRate || document.penaltyRate->units <= 0) return {};
  const long due = dayNumber(dueDateOf(document));
  const long last = dayNumber(asOf);
  if (last <= due) return {};
  // The changes of what is due, by day: a change on day d counts from day d + 1.
  std::vector<std::pair<long, std::int64_t>> changes;
  for (const Document* credit : ledger.creditNotesOf(document.number))
    changes.emplace_back(dayNumber(credit->issueDate), -credit->payable.cents);
  for (const PaymentRecord* r : ledger.recordsOf(document.number))
    changes.emplace_back(dayNumber(r->date), r->kind == PaymentRecord::Kind::Payment
                                                 ? -r->amount.cents
                                                 : r->amount.cents);
  // The changes come from two sources, and a payment may be recorded after one with a later date.
  // Both walks below stop at the first change that is not yet due to count, so they need day
  // order.
  std::sort(changes.begin(), changes.end());
  // Sum over the late days of what was due each day, in cent-days.
  std::int64_t centDays = 0;
  std::int64_t owed = document.payable.cents;
  long day = due + 1;  // the first late day
  std::size_t next = 0;
  while (next < changes.size() && changes[next].first < day) owed += changes[next++].second;
  // Each turn covers a stretch of days with the same debt. With 10000 cents due on day 100, 4000
  // paid on day 105 and asOf at day 110, days 101 to 105 give 50000 cent-days and days 106 to 110
  // give 30000. At 10 percent, 80000 x 10 / 36500 is about 21.9 cents.
  while (day <= last) {
    // Until the next change takes effect (the day after it), what is due stays the same.
    long end = last + 1;
    if (next < changes.size()) end = std::min(end, changes[next].first + 1);
    // An overpaid stretch counts as zero, so it can't reduce the penalty of other days.
    centDays += std::max<std::int64_t>(owed, 0) * (end - day);
    day = end;
    while (next < changes.size() && changes[next].first < day) owed += changes[next++].second;
  }
  // rate is units / 10^scale percent a year.
  std::int64_t divisor = 100 * 365;
  for (int s = 0; s < document.penaltyRate->scale; ++s) divisor *= 10;
  return {mulDiv(centDays, document.penaltyRate->units, divisor)};
}

OverdueRow overdueRow(const Ledger& ledger, const Document& document, const Date& asOf) {
  OverdueRow row;
  row.document = &document;
  row.dueDate = dueDateOf(document);
  row.remaining = stateOf(ledger, document, asOf).remaining;
  row.daysLate = std::max(0L, dayNumber(asOf) - dayNumber(row.dueDate));
  row.rateKnown = document.penaltyRate.has_value();
  if (row.daysLate > 0) {
    row.penalty = latePenalty(ledger, document, asOf);
    if (!document.privateClient) row.indemnity = kRecoveryIndemnity;
  }
  return row;
}

OverdueList overdueList(const Ledger& ledger, const Date& asOf) {
  OverdueList list;
  std::map<std::string, std::size_t> clientIndex;
  std::vector<std::vector<OverdueRow>> byClient;
  for (const Document& d : ledger.documents()) {
    if (!isPayable(d) || dayNumber(d.issueDate) > dayNumber(asOf)) continue;
    OverdueRow row = overdueRow(ledger, d, asOf);
    // An overpaid document is left out too, so its surplus doesn't lower what the client owes
    // elsewhere.
    if (row.remaining.cents <= 0) continue;
    // One index serves both byClient and list.clients, so the two must grow together. Clients are
    // told apart by name alone: documents under the same name share one total.
    const auto [at, added] = clientIndex.emplace(d.client, byClient.size());
    if (added) {
      byClient.emplace_back();
      list.clients.push_back({d.client, {}, {}, {}});
    }
    ClientOwing& owing = list.clients[at->second];
    owing.remaining.cents += row.remaining.cents;
    owing.penalty.cents += row.penalty.cents;
    owing.indemnity.cents += row.indemnity.cents;
    byClient[at->second].push_back(row);
  }
  for (std::size_t c = 0; c < byClient.size(); ++c) {
    std::stable_sort(byClient[c].begin(), byClient[c].end(),
                     [](const OverdueRow& a, const OverdueRow& b) {
                       return dayNumber(a.dueDate) < dayNumber(b.dueDate);
                     });
    for (const OverdueRow& row : byClient[c]) list.rows.push_back(row);
    list.remaining.cents += list.clients[c].remaining.cents;
    list.penalty.cents += list.clients[c].penalty.cents;
    list.indemnity.cents += list.clients[c].indemnity.cents;
  }
  return list;
}

}  // namespace billing::books
