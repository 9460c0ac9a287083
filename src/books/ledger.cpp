/*
 * Holds documents and payment records, finds them by number, and works out what is still owed and
 * whether a payment or reversal may be recorded. The constructor sorts the records and builds the
 * indexes that find, creditNotesOf and recordsOf read; stateOf and the two refusal checks work
 * from those lookups and leave the ledger unchanged. A refusal is a French message for the user,
 * and an empty result means go ahead. Day arithmetic and the reading and writing of money serve
 * these checks and the books.
 */
#include "books/ledger.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "einvoice/checks.h"
#include "einvoice/figures.h"

namespace billing::books {
namespace {

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

// The limit day itself counts.
bool countsAt(const Date& date, const std::optional<Date>& asOf) {
  return !asOf || dayNumber(date) <= dayNumber(*asOf);
}

Amount sum(const Amount& a, const Amount& b) { return {a.cents + b.cents}; }

}  // namespace

// The civil calendar's day count (proleptic Gregorian), from H. Hinnant's public algorithm.
long dayNumber(const Date& date) {
  // Years run from March, so the leap day comes last and January and February belong to the year
  // before. 1970-01-01 becomes day 306 of year 1969, and the result is 0. Month and day are not
  // checked.
  const long y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = (date.month + 9) % 12;
  const long doy = (153 * mp + 2) / 5 + date.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of dayNumber: 0 gives day 306 of the March year 1969, month index 10, hence January,
// and the year goes back up to 1970.
Date dateOfDay(long day) {
  const long z = day + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return Date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

Ledger::Ledger(std::vector<Document> documents, std::vector<PaymentRecord> records)
    : documents_(std::move(documents)), records_(std::move(records)) {
  // Must come before payments_ is filled, since recordsOf relies on the insertion order to return
  // records by sequence.
  std::stable_sort(records_.begin(), records_.end(),
                   [](const PaymentRecord& a, const PaymentRecord& b) {
                     return a.sequence < b.sequence;
                   });
  // The indexes store positions, not pointers, so they still fit the vectors after a Ledger is
  // copied.
  for (std::size_t n = 0; n < documents_.size(); ++n) {
    const Document& d = documents_[n];
    byNumber_.emplace(d.number, n);
    // A credit note credits the first document it names.
    if (d.kind == DocumentKind::CreditNote && !d.preceding.empty())
      credits_.emplace(d.preceding.front(), n);
  }
  for (std::size_t n = 0; n < records_.size(); ++n) payments_.emplace(records_[n].invoice, n);
}

const Document* Ledger::find(const std::string& number) const {
  const auto at = byNumber_.find(number);
  return at == byNumber_.end() ? nullptr : &documents_[at->second];
}

std::vector<const Document*> Ledger::creditNotesOf(const std::string& number) const {
  std::vector<const Document*> found;
  const auto [first, last] = credits_.equal_range(number);
  for (auto at = first; at != last; ++at) found.push_back(&documents_[at->second]);
  std::stable_sort(found.begin(), found.end(), [](const Document* a, const Document* b) {
    return dayNumber(a->issueDate) < dayNumber(b->issueDate);
  });
  return found;
}

std::vector<const PaymentRecord*> Ledger::recordsOf(const std::string& number) const {
  std::vector<const PaymentRecord*> found;
  const auto [first, last] = payments_.equal_range(number);
  for (auto at = first; at != last; ++at) found.push_back(&records_[at->second]);
  return found;  // the multimap keeps the order of insertion, which is the order recorded
}

// A kind added later counts as payable unless it is excluded here.
bool isPayable(const Document& document) { return document.kind != DocumentKind::CreditNote; }

DocumentState stateOf(const Ledger& ledger, const Document& document, std::optional<Date> asOf) {
  DocumentState state;
  if (!countsAt(document.issueDate, asOf)) return state;
  state.issued = document.payable;
  for (const Document* credit : ledger.creditNotesOf(document.number))
    if (countsAt(credit->issueDate, asOf)) state.credited = sum(state.credited, credit->payable);
  for (const PaymentRecord* r : ledger.recordsOf(document.number)) {
    // A reversal counts from its own date, not that of the payment it cancels, so a state taken
    // between the two still shows the money as paid.
    if (!countsAt(r->date, asOf)) continue;
    state.paid.cents += r->kind == PaymentRecord::Kind::Payment ? r->amount.cents : -r->amount.cents;
  }
  // Can go below zero: 12000 issued and paid, then 2000 credited, leaves -2000.
  state.remaining = {state.issued.cents - state.credited.cents - state.paid.cents};
  return state;
}

// The payment must not be in the ledger yet, or it would count against itself in what remains. The
// document's existence is tested first because the later tests read it.
std::optional<std::string> paymentRefusal(const Ledger& ledger, const PaymentRecord& payment,
                                          const Date& today) {
  const Document* document = ledger.find(payment.invoice);
  if (!document)
    return "Aucune facture " + quoted(payment.invoice) +
           " n'est émise dans le registre factures/ ; rien n'est enregistré.";
  if (!isPayable(*document))
    return quoted(payment.invoice) +
           " est un avoir : seules les factures (et factures d'acompte) s'encaissent ; rien "
           "n'est enregistré.";
  if (payment.amount.cents <= 0)
    return "Le montant d'un encaissement doit être supérieur à zéro ; rien n'est enregistré.";
  if (dayNumber(payment.date) < dayNumber(document->issueDate))
    return "Le paiement du " + einvoice::frenchDate(payment.date) +
           " est antérieur à la facture " + quoted(payment.invoice) + " du " +
           einvoice::frenchDate(document->issueDate) + " ; rien n'est enregistré.";
  if (dayNumber(payment.date) > dayNumber(today))
    return "Le paiement est daté du " + einvoice::frenchDate(payment.date) +
           ", après aujourd'hui : on n'enregistre qu'un paiement reçu ; rien n'est enregistré.";
  // Without a date limit, all credits and payments in the ledger count. Paying exactly what
  // remains is accepted.
  const DocumentState state = stateOf(ledger, *document);
  if (payment.amount.cents > state.remaining.cents)
    return "Le paiement de " + euros(payment.amount) + " dépasse ce qui reste dû sur " +
           quoted(payment.invoice) + " (" + euros({std::max<std::int64_t>(0, state.remaining.cents)}) +
           ") ; rien n'est enregistré.";
  return std::nullopt;
}

// The reversal is changed only on success, when it receives the means of the payment it cancels.
std::optional<std::string> reversalRefusal(const Ledger& ledger, PaymentRecord& reversal) {
  if (!ledger.find(reversal.invoice))
    return "Aucune facture " + quoted(reversal.invoice) +
           " n'est émise dans le registre factures/ ; rien n'est enregistré.";
  // Reversals are matched by amount and payment date, not to one particular record. Two payments
  // of 50,00 on one day and one reversal leave standing at 1, so one more reversal passes and the
  // next is refused.
  long standing = 0;
  const PaymentRecord* cancelled = nullptr;
  for (const PaymentRecord* r : ledger.recordsOf(reversal.invoice)) {
    const bool same = r->amount == reversal.amount &&
                      (r->kind == PaymentRecord::Kind::Payment ? r->date : r->paymentDate) ==
                          reversal.paymentDate;
    if (!same) continue;
    if (r->kind == PaymentRecord::Kind::Payment) {
      ++standing;
      cancelled = r;
    } else {
      --standing;
    }
  }
  if (standing <= 0 || !cancelled)
    return "Aucun encaissement de " + euros(reversal.amount) + " du " +
           einvoice::frenchDate(reversal.paymentDate) + " n'est enregistré sur " +
           quoted(reversal.invoice) + (cancelled ? " qui ne soit déjà annulé" : "") +
           " ; rien n'est enregistré.";
  if (dayNumber(reversal.date) < dayNumber(reversal.paymentDate))
    return "L'annulation datée du " + einvoice::frenchDate(reversal.date) +
           " précède l'encaissement qu'elle annule (" + einvoice::frenchDate(reversal.paymentDate) +
           ") ; rien n'est enregistré.";
  reversal.means = cancelled->means;
  return std::nullopt;
}

namespace {
struct MeansNames {
  PaymentMeans means;
  const char* word;  // on the command line and in the record
  const char* name;  // for the reader
};
// The size must match the rows: a larger one would leave null names, which the comparisons in
// meansOfWord cannot take.
constexpr std::array<MeansNames, 4> kMeans = {{
    {PaymentMeans::Transfer, "virement", "virement"},
    {PaymentMeans::Cheque, "cheque", "chèque"},
    {PaymentMeans::Cash, "especes", "espèces"},
    {PaymentMeans::Card, "carte", "carte"},
}};
}  // namespace

const char* meansName(PaymentMeans means) {
  for (const MeansNames& m : kMeans)
    if (m.means == means) return m.name;
  return "";
}

const char* meansWord(PaymentMeans means) {
  for (const MeansNames& m : kMeans)
    if (m.means == means) return m.word;
  return "";
}

std::optional<PaymentMeans> meansOfWord(std::string_view word) {
  for (const MeansNames& m : kMeans)
    if (word == m.word || word == m.name) return m.means;
  return std::nullopt;
}

// Relies on frenchAmount ending in a separator and two decimals. "-1234,50" gives the digits 1234,
// grouped as 1 234, and the result "-1 234,50 €".
std::string euros(const Amount& amount) {
  const std::string plain = einvoice::frenchAmount(amount);  // "-1234,50"
  const bool negative = plain[0] == '-';
  const std::string digits = plain.substr(negative ? 1 : 0, plain.size() - 3 - (negative ? 1 : 0));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A blank goes in where the digits still to come are a multiple of three, but not at the very
    // start.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return (negative ? "-" : "") + grouped + plain.substr(plain.size() - 3) + " €";
}

// Takes no sign, and at most two decimals after a comma or a point: "12,5" gives 1250, while
// "12,", ",50" and "1,234" are refused.
std::optional<Amount> parseMoney(std::string_view text) {
  constexpr std::int64_t kLargestCents = 100'000'000'000'000;  // a thousand billion
  std::int64_t cents = 0;
  int decimals = -1;  // -1 before the decimal separator
  bool digit = false;
  std::size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (decimals >= 2) return std::nullopt;
      cents = cents * 10 + (c - '0');
      // Checked at each digit, so multiplying by ten stays far below the 64-bit limit however long
      // the text is.
      if (cents > kLargestCents) return std::nullopt;
      if (decimals >= 0) ++decimals;
      digit = true;
    } else if ((c == ',' || c == '.') && decimals < 0 && digit) {
      decimals = 0;
    } else if (c == ' ' && decimals < 0 && digit && i + 1 < end && text[i + 1] >= '0' &&
               text[i + 1] <= '9') {
      continue;  // "1 200,50"
    } else {
      return std::nullopt;
    }
  }
  if (!digit || decimals == 0) return std::nullopt;
  // Brings the figure to cents: times 100 without decimals, times 10 with one. This can cross the
  // limit, hence the second test: 2000000000000 passes the loop and is refused after it.
  for (int d = std::max(decimals, 0); d < 2; ++d) cents *= 10;
  if (cents > kLargestCents) return std::nullopt;
  return Amount{cents};
}

}  // namespace billing::books
