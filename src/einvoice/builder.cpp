/*
 * Fills one EInvoice step by step and gathers the problems in a shared list instead of stopping at
 * the first, so the user sees them together; the invoice is handed over only if that list is still
 * empty at the end. The order of the steps matters. The VAT breakdown is computed from the
 * finished lines and the totals from that breakdown. The due date, buyer kind, credit note and
 * discount must be settled before paymentAndNotes, which puts them into words.
 */
#include "einvoice/builder.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "einvoice/build_steps.h"
#include "einvoice/checks.h"
#include "einvoice/figures.h"
#include "einvoice/text.h"
#include "io/number_format.h"
#include "io/settings_text.h"

namespace billing::einvoice {
namespace build {
namespace {

// Returns the number even when it is at fault: the added problem alone is enough to withhold the
// invoice. An empty number is reported by the name of its field, since there is no value to quote;
// other faults quote what was typed.
std::string checkedNumber(const std::string& cp437, Problems& problems) {
  const std::string number = utf8Text(cp437);
  if (const std::optional<ProblemKind> fault = documentNumberFault(number)) {
    if (*fault == ProblemKind::EmptyField) {
      problems.push_back(problem(*fault, kFac1, "le numéro de facture (Réf.facture)"));
    } else {
      problems.push_back(problem(*fault, kFac1, {}, number));
    }
  }
  return number;
}

// Narrows what parseTypedDate accepts to the years 2000 to 2099. "15/01/75" is read as 1975, a
// real day, and is refused here as DateOutOfRange rather than NotADate.
std::optional<Date> checkedDate(const std::string& cp437, std::string_view what,
                                Problems& problems) {
  const std::string text = utf8Text(cp437);
  const std::optional<Date> date = parseTypedDate(text);
  if (!date) {
    problems.push_back(problem(ProblemKind::NotADate, kFac2, what, text));
  } else if (date->year < 2000 || date->year > 2099) {
    problems.push_back(problem(ProblemKind::DateOutOfRange, kFac2, what, text));
    return std::nullopt;
  }
  return date;
}

bool before(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

// Relies on creditAndDiscount having filled the discount. The amount is only announced to the
// client; it does not lower the totals.
std::string discountSentence(const CashDiscount& discount) {
  if (isZero(discount.percent)) return "Pas d'escompte pour paiement anticipé.";
  return "Escompte pour règlement comptant : " + frenchDecimal(discount.percent) +
         " % du montant TTC, soit " + frenchAmount(discount.amount) +
         " €, à déduire par le client ; il n'est pas déduit des montants de la facture.";
}

}  // namespace

// Copies the views into strings the Problem owns, because callers pass temporaries, such as the
// result of utf8Text, that die at the end of the statement.
Problem problem(ProblemKind kind, std::string_view file, std::string_view field,
                std::string_view value) {
  Problem p;
  p.kind = kind;
  p.file = std::string(file);
  p.field = std::string(field);
  p.value = std::string(value);
  return p;
}

std::string typed(double value) { return std::string(io::trimmedText(io::formatFree(value))); }

void identify(const invoicing::Invoice& invoice, EInvoice& e, Problems& problems) {
  e.number = checkedNumber(invoice.invoiceRef, problems);
  if (const std::optional<Date> issued =
          checkedDate(invoice.invoiceDate, "date de facture", problems))
    e.issueDate = *issued;
  // A missing payment date is allowed: hasDueDate is then left alone and paymentAndNotes words the
  // terms without a date.
  if (utf8Text(invoice.paymentDate).empty()) return;
  const std::optional<Date> due = checkedDate(invoice.paymentDate, "date de règlement", problems);
  if (!due) return;
  e.hasDueDate = true;
  e.dueDate = *due;
  // Accepted years start at 2000, so year 0 means the issue date was refused and there is nothing
  // to compare with. A due date equal to the issue date passes.
  if (e.issueDate.year != 0 && before(e.dueDate, e.issueDate))
    problems.push_back(
        problem(ProblemKind::DueBeforeIssue, kFac2, {}, utf8Text(invoice.paymentDate)));
}

void creditAndDiscount(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                       bool figuresRefused, EInvoice& e, Problems& problems) {
  if (invoice.creditNote < 0) {
    problems.push_back(
        problem(ProblemKind::NegativeCreditNote, kFac2, {}, typed(invoice.creditNote)));
  } else if (const std::optional<Amount> credit = amountOf(invoice.creditNote); !credit) {
    problems.push_back(
        problem(ProblemKind::CreditNoteTooLarge, kFac2, {}, typed(invoice.creditNote)));
  } else if (credit->cents != 0) {
    e.creditNote = {true, *credit};
  }
  const std::optional<Decimal> percent = decimalOf(invoice.discountPercent);
  const std::optional<Amount> discount = amountOf(totals.discountAmount);
  // The sign is tested first so that a negative percentage gets its own message. If the percentage
  // converts but the discount amount does not, a problem is added only when figuresRefused is
  // false; otherwise the discount is left unset without a further message.
  if (invoice.discountPercent < 0) {
    problems.push_back(
        problem(ProblemKind::NegativeDiscount, kFac2, {}, typed(invoice.discountPercent)));
  } else if (!percent || (!discount && !figuresRefused)) {
    problems.push_back(
        problem(ProblemKind::DiscountTooPrecise, kFac2, {}, typed(invoice.discountPercent)));
  } else if (discount) {
    e.cashDiscount = {*percent, *discount};
  }
}

// Runs last, since it reads e.cashDiscount, e.creditNote, e.buyerKind and e.dueDate as the earlier
// steps left them. It reports no problems itself.
void paymentAndNotes(const BusinessSettings& business, EInvoice& e) {
  e.notes.push_back({"PMD", business.penalties});
  e.notes.push_back({"PMT", business.recoveryFee});
  e.notes.push_back(
      {"AAB", business.discountNote ? *business.discountNote : discountSentence(e.cashDiscount)});
  if (e.creditNote.present)
    e.notes.push_back({"AAI", "Avoir à déduire : " + frenchAmount(e.creditNote.amountExclVat) +
                                  " € HT ; il n'est compris dans aucun montant de cette facture."});
  // Who receives it: a French business through the platforms, a foreign one, a private person
  // (reported, not sent).
  static constexpr const char* kTreatments[] = {"B2B", "B2BINT", "B2C"};
  // The enum value is used directly as the index, so the order of BuyerKind and of this table must
  // stay the same, and a new kind needs a new entry here.
  e.notes.push_back({"BAR", kTreatments[static_cast<int>(e.buyerKind)]});
  if (business.vatOnDebits) {
    e.vatOnDebits = true;
    e.notes.push_back({"TXD", kVatOnDebitsMention});
  }

  // The invoice holds one payment means, and an IBAN takes precedence over cheques. This flag
  // keeps the fact that cheques are welcome too, and stays false when the cheque is itself the
  // stated means.
  e.chequesAccepted = business.cheques && !business.iban.empty();
  if (!business.iban.empty()) {
    e.payment = {"58", business.iban, business.bic};
  } else if (business.cheques) {
    e.payment = {"20", "", ""};
  }
  // The sentence is built from optional parts. With a due date, an IBAN and cheques it reads "À
  // régler le 15/01/2026 par virement ou par chèque."; with only an IBAN, "Règlement par
  // virement."
  std::string terms;
  if (e.hasDueDate) terms = "À régler le " + frenchDate(e.dueDate);
  const char* means = !business.iban.empty()
                          ? (business.cheques ? "par virement ou par chèque" : "par virement")
                      : business.cheques ? "par chèque"
                                         : nullptr;
  if (means) terms += (terms.empty() ? "Règlement " : " ") + std::string(means);
  if (!terms.empty()) terms += ".";
  if (business.approvedCentre) {
    e.approvedCentreMention =
        "Règlement par chèque accepté en qualité de membre d'un centre de gestion agréé par "
        "l'administration fiscale.";
    // The mention is a full sentence with its own stop, so it is added after the stop above, and
    // also kept apart in its own field.
    terms += (terms.empty() ? "" : " ") + e.approvedCentreMention;
  }
  // The rules want terms or a due date for an amount to pay: without either, payment on receipt.
  e.paymentTerms = terms.empty() && !e.hasDueDate ? "Règlement à réception de la facture." : terms;
}

}  // namespace build

BuildResult buildEInvoice(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                          const invoicing::CompanyHeader& header, const BusinessSettings& business,
                          const ClientSettings* client, const InvoiceSettings* invoiceSettings) {
  Problems problems;
  EInvoice e;
  build::identify(invoice, e, problems);
  e.currency = business.currency;
  e.seller = build::seller(header, business, problems);
  e.buyer = build::buyer(invoice, client, problems);
  e.buyerKind = build::buyerKind(client);
  e.quoteReference = utf8Text(invoice.quoteRef);
  e.advertLine = utf8Text(header.advertLine);
  // Chosen once and passed to both the lines and the breakdown, so that the two agree on how VAT
  // is applied.
  const build::VatTreatment treatment = build::vatTreatment(business, client);
  build::BuiltLines lines = build::invoiceLines(invoice, totals, treatment, business, e, problems);
  e.lines = std::move(lines.lines);
  build::operationOf(business, e, problems);
  e.vat = build::vatBreakdown(e.lines, treatment);
  if (const std::optional<Amount> printed = amountOf(totals.totalInclVat))
    e.totals = build::documentTotals(e.vat, *printed);
  // An invoice never asks the client for a negative amount: goods taken back or an amount
  // returned are a credit note on the invoice they correct.
  if (e.totals.grandTotal.cents < 0)
    problems.push_back(
        build::problem(ProblemKind::NegativeTotal, {}, {}, frenchAmount(e.totals.grandTotal)));
  build::outOfScopeIdentifiers(e);
  build::deliveryOf(invoiceSettings, client, e);
  // Only the line vector was moved out of lines; its figuresRefused flag is still good to read
  // here.
  build::creditAndDiscount(invoice, totals, lines.figuresRefused, e, problems);
  build::paymentAndNotes(business, e);

  BuildResult result;
  result.problems = std::move(problems);
  // One problem is enough to leave the invoice unset, so a caller must test result.invoice before
  // using it.
  if (result.problems.empty()) result.invoice = std::move(e);
  return result;
}

}  // namespace billing::einvoice
