/*
 * Makes the deposit invoice from a copy of a saved invoice, and later deducts issued deposits from
 * the final one. depositInvoice settles the amount including VAT, given or taken as a percentage
 * of the quote, works back to the amount excluding VAT with exclVatOf, then writes a single line
 * with one VAT group and matching totals. deductDeposits works the other way, changing the invoice
 * it is given in place. Both report a refusal as a sentence instead of throwing.
 */
#include "einvoice/deposit.h"

#include "einvoice/figures.h"

namespace billing::einvoice {
namespace {

bool sameRate(const Decimal& a, const Decimal& b) { return decimalText(a) == decimalText(b); }

std::string percentText(const Decimal& rate) { return frenchDecimal(rate) + " %"; }

// value x percent / 100 to cents, half a cent away from zero; in 128 bits, since the percentage
// may have six decimals.
Amount percentOf(const Amount& value, const Decimal& percent) {
  __extension__ typedef __int128 Wide;
  // The divisor holds the 100 of the percentage and its decimals, so the one division below does
  // all the rounding.
  Wide divisor = 100;
  for (int n = 0; n < percent.scale; ++n) divisor *= 10;
  const Wide product = static_cast<Wide>(value.cents) * percent.units;
  // Adding half the divisor rounds the division: 30 % of 1234.55 is 123455 x 30 = 3703650, plus
  // 50, divided by 100, which gives 37037 cents, or 370.37.
  return Amount{static_cast<std::int64_t>((product + divisor / 2) / divisor)};
}

bool isPercentage(const Decimal& percent) {
  // The bound is brought to the percentage's own scale: 12.5 is 125 with one decimal and is
  // compared with 1000. Zero is refused and 100 accepted.
  std::int64_t hundred = 100;
  for (int n = 0; n < percent.scale; ++n) hundred *= 10;
  return percent.units > 0 && percent.units <= hundred;
}

}  // namespace

Amount exclVatOf(const Amount& inclVat, const Decimal& rate) {
  // A first guess, inclVat x 100 / (100 + rate), then the cents around it: the total with VAT
  // grows with the amount, so the first one from above that does not exceed inclVat is it.
  std::int64_t scale = 1;
  // Puts 100 and the rate on the same scale: 5.5 is 55 with one decimal, so the guess divides by
  // 1000 + 55.
  for (int n = 0; n < rate.scale; ++n) scale *= 10;
  const std::int64_t guess = inclVat.cents * 100 * scale / (100 * scale + rate.units);
  // The search goes down from two cents above the guess. For 100.00 at 20 % the guess is 8333;
  // with VAT rounded to the nearest cent, 8335 and 8334 give 100.02 and 100.01, and 8333 gives
  // exactly 100.00. The lower bound ends the loop two cents under the guess at the latest, and
  // never below zero.
  std::int64_t cents = guess + 2;
  while (cents > 0 && cents > guess - 2 && cents + vatOf(Amount{cents}, rate).cents > inclVat.cents)
    --cents;
  return Amount{cents};
}

DepositResult depositInvoice(const EInvoice& saved, const DepositRequest& request) {
  DepositResult result;
  if (!request.rate) {
    result.refusal = "le taux de TVA de l'acompte manque (--taux)";
    return result;
  }
  const Decimal rate = *request.rate;
  Amount inclVat;
  // A given amount wins over a percentage; a percentage counts only with the quote's total.
  if (request.inclVat) {
    inclVat = *request.inclVat;
  } else if (request.percent && request.quoteTotal) {
    if (!isPercentage(*request.percent)) {
      result.refusal = "le pourcentage de l'acompte est entre 0 et 100 % du devis, pas " +
                       frenchDecimal(*request.percent) + " %";
      return result;
    }
    inclVat = percentOf(*request.quoteTotal, *request.percent);
  } else {
    result.refusal = "le montant de l'acompte manque (--montant, ou --pourcentage et --total-devis)";
    return result;
  }
  // Also catches a percentage so small that it rounds to nothing, such as 0.1 % of 1.00.
  if (inclVat.cents <= 0) {
    result.refusal = "le montant de l'acompte est nul";
    return result;
  }

  // The VAT of the deposit follows the saved invoice's at that rate (its category and whatever
  // goes with it); a rate the invoice does not have is a standard rate.
  VatBreakdown group{"S", rate, {}, {}, {}};
  for (const VatBreakdown& v : saved.vat)
    if (sameRate(v.rate, rate)) {
      group = v;
      break;
    }
  // Only the standard category is held to the French rates; another category keeps the rate the
  // saved invoice has for it.
  if (group.category == "S" && !isFrenchVatRate(rate)) {
    result.refusal = "le taux de TVA de " + percentText(rate) +
                     " n'est pas un taux que les règles françaises admettent (20, 10, 5,5, 2,1...)";
    return result;
  }
  group.basis = exclVatOf(inclVat, rate);
  group.tax = vatOf(group.basis, rate);
  // This is a remark and not a refusal: the deposit is still made. For 0.03 at 20 %, 0.02 carries
  // no VAT once rounded and 0.03 already makes 0.04, so the deposit is 0.02.
  if (group.basis.cents + group.tax.cents != inclVat.cents)
    result.remark = "aucun montant hors TVA ne donne exactement " + frenchAmount(inclVat) +
                    " € TTC au taux de " + percentText(rate) + " : l'acompte émis est de " +
                    frenchAmount(Amount{group.basis.cents + group.tax.cents}) + " € TTC";

  EInvoice deposit = saved;
  deposit.number = request.number;
  deposit.typeCode = kDepositType;
  deposit.issueDate = request.issueDate;
  deposit.hasDueDate = false;
  deposit.quoteReference = request.quote;
  deposit.precedingInvoices.clear();
  deposit.creditNote = {};
  deposit.cashDiscount = {};

  // The first saved line of the group lends its other fields; without one they keep their
  // defaults.
  Line line;
  for (const Line& l : saved.lines)
    if (l.vatCategory == group.category && sameRate(l.vatRate, rate)) {
      line = l;
      break;
    }
  line.id = "1";
  line.description = "Acompte sur devis " + request.quote;
  line.quantity = Decimal{1, 0};
  line.unitCode = "C62";
  line.netPrice = Decimal{group.basis.cents, 2};
  line.amount = group.basis;
  line.vatCategory = group.category;
  line.vatRate = rate;
  deposit.lines = {line};
  deposit.vat = {group};
  // Drops the saved invoice's prepaid amount and rounding, so the amount due is the deposit's full
  // total.
  deposit.totals = {};
  deposit.totals.lineTotal = group.basis;
  deposit.totals.taxBasis = group.basis;
  deposit.totals.tax = group.tax;
  deposit.totals.grandTotal.cents = group.basis.cents + group.tax.cents;
  deposit.totals.duePayable = deposit.totals.grandTotal;

  deposit.notes.clear();
  for (const Note& n : saved.notes) {
    if (n.subjectCode == "AAI") continue;
    // The test reads `saved`, since the deposit's own discount has been cleared above. When no
    // discount was offered, the saved sentence is kept as it is.
    if (n.subjectCode == "AAB" && saved.cashDiscount.percent.units != 0) {
      deposit.notes.push_back({"AAB", "Pas d'escompte pour paiement anticipé."});
      continue;
    }
    deposit.notes.push_back(n);
  }
  deposit.paymentTerms = "Acompte sur devis " + request.quote +
                         ", à régler à la commande ; il sera déduit de la facture définitive.";
  result.deposit = std::move(deposit);
  return result;
}

std::optional<std::string> deductDeposits(EInvoice& invoice,
                                          std::span<const PrecedingInvoice> deposits) {
  // Without deposits the invoice keeps its framework and its references.
  if (deposits.empty()) return std::nullopt;
  std::int64_t prepaid = 0;
  for (const PrecedingInvoice& d : deposits) prepaid += d.deducted.cents;
  // The comparison comes before any change, so a refused invoice is left untouched. Deposits equal
  // to the amount due are accepted and leave 0 to pay.
  if (prepaid > invoice.totals.duePayable.cents)
    return "les acomptes du devis " + invoice.quoteReference + " (" +
           frenchAmount(Amount{prepaid}) + " € TTC) dépassent le total de la facture " +
           invoice.number + " (" + frenchAmount(invoice.totals.duePayable) + " € TTC)";
  // B1, S1, M1... become B4, S4, M4: a final invoice after a deposit.
  if (!invoice.processCode.empty()) invoice.processCode = invoice.processCode.substr(0, 1) + "4";
  invoice.precedingInvoices.assign(deposits.begin(), deposits.end());
  // The deposits are added to what was already prepaid: 360.00 on 1200.00 due leaves 840.00. A
  // second call on the same invoice would deduct them again, so call this once per invoice.
  invoice.totals.prepaid.cents += prepaid;
  invoice.totals.duePayable.cents -= prepaid;
  return std::nullopt;
}

}  // namespace billing::einvoice
