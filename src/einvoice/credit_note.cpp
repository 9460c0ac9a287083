/*
 * Builds a credit note by copying the issued invoice and replacing what differs, once the dates
 * are checked. remainingByRate first takes the earlier credit notes off the invoice's breakdowns,
 * and that remainder bounds what may be credited. creditNoteFor then follows one of three paths:
 * the invoice's own lines, all that remains, or the requested parts once creditedGroups has
 * accepted them. The last two rebuild lines, VAT and totals from one list of groups, so that the
 * three agree. A refusal returns a sentence and no credit note.
 */
#include "einvoice/credit_note.h"

#include <algorithm>

#include "einvoice/checks.h"
#include "einvoice/figures.h"

namespace billing::einvoice {
namespace {

// Rates are compared by their written form, not by their units and scale.
bool sameRate(const Decimal& a, const Decimal& b) { return decimalText(a) == decimalText(b); }

// The category counts as well as the rate: two groups at one rate but of different categories are
// credited separately.
bool sameGroup(const VatBreakdown& a, const VatBreakdown& b) {
  return a.category == b.category && sameRate(a.rate, b.rate);
}

std::string percent(const Decimal& rate) { return frenchDecimal(rate) + " %"; }
std::string euros(const Amount& amount) { return frenchAmount(amount) + " € HT"; }

std::int64_t basisOf(std::span<const VatBreakdown> vat) {
  std::int64_t cents = 0;
  for (const VatBreakdown& v : vat) cents += v.basis.cents;
  return cents;
}

// The invoice's rates, for the sentence that refuses another one: "20 %, 5,5 %".
std::string ratesOf(const EInvoice& invoice) {
  std::string text;
  for (const VatBreakdown& v : invoice.vat) {
    const std::string one = percent(v.rate);
    if (text.find(one) != std::string::npos) continue;
    text += (text.empty() ? "" : ", ") + one;
  }
  return text;
}

// The line a credited amount is written on: the invoice's first line of that category and rate
// (so that whatever the line carries about its VAT follows, and whether it is goods or services),
// as one unit at the amount.
Line creditLine(const EInvoice& invoice, const VatBreakdown& group, const Amount& amount,
                const std::string& description) {
  Line line;
  for (const Line& l : invoice.lines)
    if (l.vatCategory == group.category && sameRate(l.vatRate, group.rate)) {
      // The whole line is copied first and its own figures are overwritten below; when no line
      // matches, the fields not set below keep their defaults.
      line = l;
      break;
    }
  line.vatCategory = group.category;
  line.vatRate = group.rate;
  line.description = description;
  line.quantity = Decimal{1, 0};
  line.unitCode = "C62";
  // The cents become a price with two decimals, 12345 giving 123.45, so that a quantity of 1 times
  // the price is exactly the line's amount.
  line.netPrice = Decimal{amount.cents, 2};
  line.amount = amount;
  return line;
}

// The parts of the request, each against what remains at its rate; the amount credited per
// group. Empty with `refusal` set when the request cannot be met.
std::vector<VatBreakdown> creditedGroups(const EInvoice& invoice,
                                         const std::vector<VatBreakdown>& remaining,
                                         const CreditRequest& request, std::string& refusal) {
  std::vector<VatBreakdown> credited;
  std::int64_t total = 0;
  for (const CreditPart& part : request.parts) {
    // A rate already fully credited is still found here, since it stays in `remaining` with 0; the
    // amount checks below are what refuse it.
    const auto group = std::find_if(remaining.begin(), remaining.end(), [&](const VatBreakdown& v) {
      return sameRate(v.rate, part.rate);
    });
    if (group == remaining.end()) {
      refusal = "le taux de TVA de " + percent(part.rate) + " n'est pas un taux de la facture " +
                invoice.number + " (" + ratesOf(invoice) + ")";
      return {};
    }
    // The search starts after `group` because no earlier entry has this rate.
    const auto otherCategory = std::find_if(group + 1, remaining.end(), [&](const VatBreakdown& v) {
      return sameRate(v.rate, part.rate) && v.category != group->category;
    });
    if (otherCategory != remaining.end()) {
      refusal = "à " + percent(part.rate) + ", la facture " + invoice.number +
                " a plusieurs catégories de TVA (" + group->category + ", " +
                otherCategory->category +
                ") : un montant à ce taux ne dit pas laquelle créditer ; l'avoir entier, sans "
                "--montant, les reprend toutes";
      return {};
    }
    // Comparing the rate is enough here, since a rate with several categories has just been
    // refused.
    for (const VatBreakdown& done : credited)
      if (sameRate(done.rate, part.rate)) {
        refusal = "le taux de TVA de " + percent(part.rate) +
                  " est donné deux fois (un --montant par --taux)";
        return {};
      }
    // A negative amount is refused too, so that one part cannot make room for another in the
    // total.
    if (part.exclVat.cents <= 0) {
      refusal = "le montant à créditer au taux de " + percent(part.rate) + " est nul";
      return {};
    }
    // The copy brings the category and whatever else the group carries. Its tax is still all the
    // VAT that remains; creditNoteFor replaces it afterwards.
    VatBreakdown c = *group;
    c.basis = part.exclVat;
    credited.push_back(c);
    total += part.exclVat.cents;
  }
  // The total is checked before the rates, so a request too large in all gets the sentence about
  // the whole invoice. With 80.00 left at 20 % and 20.00 at 10 %, asking for 70.00 and 40.00 stops
  // here, 110.00 being over 100.00.
  if (const std::int64_t left = basisOf(remaining); total > left) {
    refusal = "l'avoir de " + euros(Amount{total}) +
              " dépasse ce qui reste à créditer de la facture " + invoice.number + " : " +
              euros(Amount{left}) + (left == basisOf(invoice.vat) ? "" : " après ses avoirs");
    return {};
  }
  // A total that fits may still exceed one rate: with 80.00 left at 20 % and 20.00 at 10 %, 30.00
  // at 10 % passes the check above and is refused here. The search needs no test for the end, each
  // group being a copy of one in `remaining`.
  for (const VatBreakdown& c : credited) {
    const VatBreakdown& left = *std::find_if(remaining.begin(), remaining.end(),
                                             [&](const VatBreakdown& v) { return sameGroup(v, c); });
    if (c.basis.cents > left.basis.cents) {
      refusal = "au taux de " + percent(c.rate) + ", l'avoir de " + euros(c.basis) +
                " dépasse ce qui reste à créditer de la facture " + invoice.number +
                " à ce taux : " + euros(left.basis);
      return {};
    }
  }
  return credited;
}

}  // namespace

DocumentAmounts amountsOf(const EInvoice& document) {
  return DocumentAmounts{document.vat, document.totals.grandTotal};
}

std::vector<VatBreakdown> remainingByRate(const EInvoice& invoice,
                                          std::span<const DocumentAmounts> earlier) {
  // Starting from a copy of the invoice's breakdowns keeps their order and the rates that reach 0.
  // A credited group that matches none of them changes nothing.
  std::vector<VatBreakdown> remaining = invoice.vat;
  for (const DocumentAmounts& credit : earlier)
    for (const VatBreakdown& c : credit.vat)
      for (VatBreakdown& r : remaining)
        if (sameGroup(r, c)) {
          r.basis.cents -= c.basis.cents;
          r.tax.cents -= c.tax.cents;
          break;
        }
  return remaining;
}

CreditResult creditNoteFor(const EInvoice& invoice, std::span<const DocumentAmounts> earlier,
                           const CreditRequest& request) {
  CreditResult result;
  // Turns a date into one number that sorts by day: 15 January 2026 gives 20260115. A credit note
  // of the same day as the invoice is accepted.
  const auto key = [](const Date& d) { return (d.year * 100 + d.month) * 100 + d.day; };
  if (key(request.issueDate) < key(invoice.issueDate)) {
    result.refusal = "l'avoir ne peut pas être daté d'avant la facture " + invoice.number +
                     " (" + frenchDate(invoice.issueDate) + ")";
    return result;
  }
  const std::vector<VatBreakdown> remaining = remainingByRate(invoice, earlier);
  // What is not replaced below, such as the parties, stays as on the invoice.
  EInvoice note = invoice;
  note.number = request.number;
  note.typeCode = kCreditNoteType;
  note.issueDate = request.issueDate;
  note.hasDueDate = false;
  // Replaces the invoice's own references: the deposits it deducted are not named on its credit
  // note.
  note.precedingInvoices = {PrecedingInvoice{invoice.number, invoice.issueDate, {}}};
  note.creditNote = {};
  note.cashDiscount = {};
  note.paymentTerms = "Avoir sur la facture " + invoice.number +
                      " : à déduire de son règlement, ou remboursé s'il est déjà fait.";

  const std::string description = "Avoir sur la facture " + invoice.number;
  if (request.parts.empty() && earlier.empty()) {
    // The whole invoice, line by line: what it asked for, its rounding to the printed total
    // included.
    note.totals.prepaid = {};
    // With the prepaid amount cleared, the amount due is the full total and its rounding: 120.03
    // with a rounding of -0.03 gives 120.00.
    note.totals.duePayable.cents = note.totals.grandTotal.cents + note.totals.rounding.cents;
  } else {
    std::vector<VatBreakdown> credited;
    if (request.parts.empty()) {
      // A group with no basis left but a cent of VAT is still taken, so that the VAT is used up
      // too. These groups keep the remaining VAT as it is, without computing it again.
      for (const VatBreakdown& r : remaining)
        if (r.basis.cents > 0 || r.tax.cents > 0) credited.push_back(r);
      if (credited.empty()) {
        result.refusal = "la facture " + invoice.number + " est déjà entièrement créditée par ses avoirs";
        return result;
      }
    } else {
      credited = creditedGroups(invoice, remaining, request, result.refusal);
      // The request has at least one part here, so an empty list can only mean a refusal, whose
      // sentence is already in the result.
      if (credited.empty()) return result;
      for (VatBreakdown& c : credited) {
        // The VAT of the amount, never more than what remains at the rate: the last credit
        // note of a rate takes exactly the VAT left, so the credit notes never exceed the invoice.
        const VatBreakdown& left = *std::find_if(
            remaining.begin(), remaining.end(), [&](const VatBreakdown& v) { return sameGroup(v, c); });
        const Amount vat = vatOf(c.basis, c.rate);
        // The two conditions together choose the VAT left. If 5.01 remains with 1.01 of VAT and
        // 5.01 is credited, the VAT is 1.01, whatever the rate gives on 5.01.
        c.tax = c.basis == left.basis || vat.cents > left.tax.cents ? left.tax : vat;
      }
    }
    note.lines.clear();
    note.vat = credited;
    // Clears the invoice's prepaid amount and rounding as well, and gives the sums below their
    // zero start.
    note.totals = {};
    for (const VatBreakdown& c : credited) {
      Line line = creditLine(invoice, c, c.basis, description);
      // The size is read before the line is added, so the numbers run from 1.
      line.id = std::to_string(note.lines.size() + 1);
      note.lines.push_back(line);
      note.totals.taxBasis.cents += c.basis.cents;
      note.totals.tax.cents += c.tax.cents;
    }
    // Each line's amount is the basis of its group, hence the same sum.
    note.totals.lineTotal = note.totals.taxBasis;
    note.totals.grandTotal.cents = note.totals.taxBasis.cents + note.totals.tax.cents;
    note.totals.duePayable = note.totals.grandTotal;
  }

  note.notes.clear();
  for (const Note& n : invoice.notes) {
    // An ACD note of the invoice is dropped because that code carries the credit note's own reason
    // below.
    if (n.subjectCode == "AAI" || n.subjectCode == "ACD") continue;
    if (n.subjectCode == "AAB") {
      // A credit note is not paid by the client: no cash discount (the invoice's, read back
      // from its XML, is known only by its sentence).
      note.notes.push_back({"AAB", "Pas d'escompte pour paiement anticipé."});
      continue;
    }
    note.notes.push_back(n);
  }
  if (!request.reason.empty()) note.notes.push_back({"ACD", request.reason});
  result.creditNote = std::move(note);
  return result;
}

}  // namespace billing::einvoice
