// The VAT breakdown and the document's totals, summed from the lines' cents as EN 16931 wants
// them.
#include "einvoice/build_steps.h"
#include "einvoice/figures.h"

namespace billing::einvoice::build {

std::vector<VatBreakdown> vatBreakdown(const std::vector<Line>& lines) {
  std::vector<VatBreakdown> vat;
  for (const Line& line : lines) {
    VatBreakdown* group = nullptr;
    for (VatBreakdown& v : vat)
      if (v.category == line.vatCategory && decimalText(v.rate) == decimalText(line.vatRate))
        group = &v;
    if (!group) {
      vat.push_back({line.vatCategory, line.vatRate, {}, {}});
      group = &vat.back();
    }
    group->basis.cents += line.amount.cents;
  }
  for (VatBreakdown& v : vat) v.tax = vatOf(v.basis, v.rate);
  return vat;
}

DocumentTotals documentTotals(const std::vector<VatBreakdown>& vat) {
  DocumentTotals totals;
  for (const VatBreakdown& v : vat) {
    totals.taxBasis.cents += v.basis.cents;
    totals.tax.cents += v.tax.cents;
  }
  totals.lineTotal = totals.taxBasis;
  totals.grandTotal.cents = totals.taxBasis.cents + totals.tax.cents;
  totals.duePayable = totals.grandTotal;
  return totals;
}

}  // namespace billing::einvoice::build
