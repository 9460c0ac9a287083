/*
 * Turns the computed books into French text laid out in fixed columns, each function building one
 * string and returning it. The statement of one document queries the ledger itself for the state,
 * credit notes, payment records and overdue figures; the overdue list, receipts and VAT texts only
 * format results computed beforehand. Columns line up because padded counts characters rather than
 * bytes, and the widths in a heading, its rows and its totals add up to the same positions, so a
 * width changed in one must be changed in the others.
 */
#include "books/reports.h"

#include <algorithm>

#include "einvoice/checks.h"
#include "einvoice/figures.h"

namespace billing::books {
namespace {

using einvoice::frenchDate;

// The text padded with blanks to `width` characters (UTF-8 counted by characters), on the left
// or on the right; a longer text is cut.
std::string padded(std::string_view text, std::size_t width, bool right = false) {
  // A byte whose top two bits are 10 continues a UTF-8 character, so only first bytes are counted
  // and a cut falls between characters. "Échéance" at width 10 takes 10 bytes but is 8 characters,
  // so it gets two blanks; counting bytes would give it none.
  std::size_t characters = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == width) {
      cut = i;
      break;
    }
  std::string kept(text.substr(0, cut));
  // After a cut the count stands at width + 1. Without the cap, the unsigned subtraction below
  // would wrap round to a huge number of blanks.
  const std::size_t shown = std::min(characters, width);
  const std::string blanks(width - shown, ' ');
  return right ? blanks + kept : kept + blanks;
}

std::string money(const Amount& a, std::size_t width) { return padded(euros(a), width, true); }

const char* kindTitle(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::CreditNote: return "Avoir";
    case DocumentKind::Deposit: return "Facture d'acompte";
    case DocumentKind::FinalInvoice: return "Facture (solde après acomptes)";
    default: return "Facture";
  }
}

}  // namespace

std::string stateText(const Ledger& ledger, const Document& d, const Date& today) {
  std::string t = std::string(kindTitle(d.kind)) + " " + d.number + " du " + frenchDate(d.issueDate) +
                  " — " + d.client + "\n";
  // A document that is not payable has no balance to follow: its amount and the first document it
  // refers to are the whole statement, and the ledger is not queried.
  if (!isPayable(d)) {
    t += "  Montant de l'avoir " + money(d.payable, 16) + "\n";
    if (!d.preceding.empty()) t += "  Sur la facture     " + d.preceding.front() + "\n";
    return t;
  }
  const DocumentState s = stateOf(ledger, d);
  if (d.kind == DocumentKind::Deposit) {
    if (!d.quoteReference.empty()) t += "  Acompte sur le devis " + d.quoteReference + "\n";
    const auto final = std::find_if(
        ledger.documents().begin(), ledger.documents().end(), [&](const Document& other) {
          return other.kind == DocumentKind::FinalInvoice &&
                 std::find(other.preceding.begin(), other.preceding.end(), d.number) !=
                     other.preceding.end();
        });
    t += final != ledger.documents().end() ? "  Déduit par la facture " + final->number + "\n"
                                           : "  Pas encore déduit d'une facture définitive\n";
  }
  t += "  Émise              " + money(s.issued, 16) + "\n";
  if (d.kind == DocumentKind::Deposit)
    for (const Document& other : ledger.documents())
      if (other.kind == DocumentKind::FinalInvoice &&
          std::find(other.preceding.begin(), other.preceding.end(), d.number) !=
              other.preceding.end())
        t += "  Déduit par         " + other.number + "\n";
  // Only a final invoice lists deposits here. A preceding number that the ledger does not hold, or
  // that is not a deposit, is passed over without a line.
  for (const std::string& number : d.preceding)
    if (const Document* deposit = ledger.find(number);
        deposit && deposit->kind == DocumentKind::Deposit && d.kind == DocumentKind::FinalInvoice)
      t += "    acompte " + number + " du " + frenchDate(deposit->issueDate) + " déduit : " +
           euros(deposit->payable) + "\n";
  t += "  Avoirs             " + money(s.credited, 16) + "\n";
  for (const Document* credit : ledger.creditNotesOf(d.number))
    t += "    " + credit->number + " du " + frenchDate(credit->issueDate) + " : " +
         euros(credit->payable) + "\n";
  t += "  Encaissé           " + money(s.paid, 16) + "\n";
  // Payments and reversals are listed in the order recordsOf gives them. A reversal's amount has
  // its sign turned, since the wording already says it is a cancellation: -5000 cents is shown as
  // 5000.
  for (const PaymentRecord* r : ledger.recordsOf(d.number)) {
    if (r->kind == PaymentRecord::Kind::Payment)
      t += "    " + frenchDate(r->date) + "  " + padded(meansName(r->means), 9) + " " +
           money(r->amount, 14) + (r->reference.empty() ? "" : "  " + r->reference) + "\n";
    else
      t += "    " + frenchDate(r->date) + "  annulation de l'encaissement du " +
           frenchDate(r->paymentDate) + " : " + euros({-r->amount.cents}) + "\n";
  }
  // A negative balance is money owed to the client, printed as a positive amount: -2000 cents
  // remaining gives 2000 under this label. Returning here keeps the due date, lateness and
  // "Soldée" lines out of such a statement.
  if (s.remaining.cents < 0)
    return t + "  Dû au client       " + money({-s.remaining.cents}, 16) + "\n";
  t += "  Reste dû           " + money(s.remaining, 16) + "\n";
  const OverdueRow row = overdueRow(ledger, d, today);
  if (s.remaining.cents > 0) {
    t += "  Échéance           " + padded(frenchDate(row.dueDate), 16, true) + "\n";
    // An invoice with an amount remaining but no days late shows its due date alone; penalties and
    // indemnity appear from the first day late.
    if (row.daysLate > 0) {
      t += "  En retard          " + padded(std::to_string(row.daysLate) + " jours", 16, true) +
           " au " + frenchDate(today) + "\n";
      // An unknown rate is said in words, so that it cannot be mistaken for a penalty of zero.
      t += "  Pénalités          " +
           (row.rateKnown ? money(row.penalty, 16) : std::string("  (pas de taux de pénalités)")) +
           "\n";
      if (row.indemnity.cents != 0) t += "  Indemnité          " + money(row.indemnity, 16) + "\n";
    }
  } else if (s.remaining.cents == 0) {
    t += "  Soldée.\n";
  }
  return t;
}

std::string overdueText(const OverdueList& list, const Date& asOf) {
  std::string t = "Impayés au " + frenchDate(asOf) + "\n";
  if (list.rows.empty()) return t + "Aucune facture ne reste à encaisser.\n";
  // 78 columns: number, date, due date, days late, remaining, penalties, indemnity.
  t += "  " + padded("Facture", 11) + " " + padded("Date", 10) + " " + padded("Échéance", 10) +
       padded("Retard", 7, true) + padded("Reste dû", 14, true) + padded("Pénalités", 11, true) +
       padded("Indemnité", 11, true) + "\n";
  // This index runs on through all the clients and is not reset for each. The rows must therefore
  // be grouped by client, in the same order as list.clients: a row whose client does not match
  // stops the index, and neither it nor the rows after it are printed until that client comes up.
  std::size_t row = 0;
  bool unknownRate = false;
  for (const ClientOwing& c : list.clients) {
    t += c.client + "\n";
    for (; row < list.rows.size() && list.rows[row].document->client == c.client; ++row) {
      const OverdueRow& r = list.rows[row];
      // The missing rate matters only for a late invoice; one not yet due prints its penalty
      // amount as it stands. A single such row is enough to add the explanation at the foot of the
      // list.
      const bool noRate = r.daysLate > 0 && !r.rateKnown;
      unknownRate = unknownRate || noRate;
      t += "  " + padded(r.document->number, 11) + " " + frenchDate(r.document->issueDate) + " " +
           frenchDate(r.dueDate) +
           padded(r.daysLate > 0 ? std::to_string(r.daysLate) + " j" : "à échoir", 7, true) +
           money(r.remaining, 14) + (noRate ? padded("taux ?", 11, true) : money(r.penalty, 11)) +
           money(r.indemnity, 11) + "\n";
    }
    // Two blanks and 40 characters make 42, the width of the columns before "Reste dû" (2 + 11 + 1
    // + 10 + 1 + 10 + 7), so the totals fall under their amounts. The general total pads its label
    // to 42 directly.
    t += "  " + padded("Total " + c.client, 40) + money(c.remaining, 14) + money(c.penalty, 11) +
         money(c.indemnity, 11) + "\n";
  }
  t += padded("Total", 42) + money(list.remaining, 14) + money(list.penalty, 11) +
       money(list.indemnity, 11) + "\n";
  t += "Pénalités au taux annuel en vigueur à l'émission de chaque facture, sur ce qui\n"
       "restait dû chaque jour après l'échéance ; indemnité forfaitaire de recouvrement\n"
       "de 40 € par facture en retard, due par les clients professionnels seulement.\n";
  if (unknownRate)
    t += "« taux ? » : aucun taux de pénalités (penalites_taux dans efacture.conf) n'était\n"
         "donné à l'émission de la facture.\n";
  return t;
}

std::string receiptsText(const ReceiptsBook& book, const Date& from, const Date& to) {
  std::string t = "Livre des recettes du " + frenchDate(from) + " au " + frenchDate(to) + "\n";
  if (book.rows.empty()) return t + "Aucun encaissement dans la période.\n";
  // Date, client, document, amount, means, reference: 62 columns before the reference.
  t += padded("Date", 10) + " " + padded("Client", 16) + " " + padded("Facture", 11) +
       padded("Montant", 13, true) + " " + padded("Mode", 8) + " Référence\n";
  for (const ReceiptRow& row : book.rows) {
    // The row only points to its payment record and is read without a null test, so each row must
    // have one, and the records must outlive the book.
    const PaymentRecord& r = *row.record;
    const bool reversal = r.kind == PaymentRecord::Kind::Reversal;
    // A reversal names the date of the payment it cancels where a payment shows its reference. The
    // amount comes from the row, which carries the sign, and not from the record.
    std::string line = frenchDate(r.date) + " " + padded(row.client, 16) + " " +
                       padded(r.invoice, 11) + money(row.amount, 13) + " " +
                       padded(meansName(r.means), 8) + " " +
                       (reversal ? "annule " + frenchDate(r.paymentDate) : r.reference);
    // An empty reference would leave the padding of the means at the end of the line.
    line.erase(line.find_last_not_of(' ') + 1);
    t += line + "\n";
  }
  // 39 is the width before the amount: 10 + 1 + 16 + 1 + 11.
  t += padded("Total", 39) + money(book.total, 13) + "\n";
  return t;
}

std::string vatText(const VatReturn& vat, const Date& from, const Date& to) {
  std::string t = "TVA du " + frenchDate(from) + " au " + frenchDate(to) + "\n";
  if (vat.franchise)
    t += "Franchise en base de TVA (art. 293 B du CGI) : aucune TVA à déclarer.\n";
  // Taxed rows are printed even under the franchise if there are any; only the sentence for an
  // empty list depends on it.
  if (!vat.taxed.empty()) {
    t += "TVA collectée\n" + padded("  Taux", 10) + padded("Base HT biens", 17, true) +
         padded("Base HT services", 17, true) + padded("Base HT", 17, true) +
         padded("TVA", 16, true) + "\n";
    for (const VatRow& r : vat.taxed)
      t += "  " + padded(r.category + " " + einvoice::frenchDecimal(r.rate) + " %", 8) +
           money(r.goodsBasis, 17) + money(r.servicesBasis, 17) +
           money({r.goodsBasis.cents + r.servicesBasis.cents}, 17) + money(r.tax, 16) + "\n";
    // The label spans the rate and the three basis columns, 10 + 3 × 17 = 61, which puts the total
    // under the tax. The untaxed rows below end at the same column: 2 + 59 + 16 = 77.
    t += padded("  Total de la TVA collectée", 61) + money(vat.tax, 16) + "\n";
  } else if (!vat.franchise) {
    t += "Aucune TVA collectée dans la période.\n";
  }
  if (!vat.untaxed.empty()) {
    t += "Opérations sans TVA (montants HT)\n";
    for (const VatRow& r : vat.untaxed)
      t += "  " + padded(untaxedLabel(r), 59) +
           money({r.goodsBasis.cents + r.servicesBasis.cents}, 16) + "\n";
  }
  // The rules on when VAT falls due have no use for a business that declares none.
  if (vat.franchise) return t;
  t += "Exigibilité : les biens à la date de la facture ; les services et les acomptes à\n"
       "l'encaissement (au prorata de ce qui est payé), sauf option pour les débits en\n"
       "vigueur à l'émission ; les avoirs dans leur période.\n";
  return t;
}

}  // namespace billing::books
