// The VAT breakdown and the document's totals, summed from the lines' cents as EN 16931 wants
// them.
#include "einvoice/build_steps.h"

namespace billing::einvoice::build {
namespace {

// basis x rate / 100, to cents, half a cent away from zero (EN 16931's VAT of a rate). The
// French rates have at most two decimals and 2060 units, and a basis stays under 10^15 cents
// (seven lines of at most kLargestFigure), so the product fits in 64 bits.
Amount taxOf(const Amount& basis, const Decimal& rate) {
  std::int64_t divisor = 100;
  for (int n = 0; n < rate.scale; ++n) divisor *= 10;
  const std::int64_t product = basis.cents * rate.units;
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
  return Amount{product < 0 ? -rounded : rounded};
}

}  // namespace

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
  for (VatBreakdown& v : vat) v.tax = taxOf(v.basis, v.rate);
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
