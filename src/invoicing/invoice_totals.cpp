#include "invoicing/invoice_totals.h"

#include <initializer_list>

#include "io/extended_precision.h"

namespace billing::invoicing {
namespace {

// Each formula runs in the x87 extended format, starting from the stored doubles; each stored
// result is rounded to double, and later steps start again from that double.
using billing::io::Extended;

constexpr Extended kHundred = 100;

double product(double a, double b) {
  return static_cast<double>(static_cast<Extended>(a) * static_cast<Extended>(b));
}

// Left to right, starting from the first part (so a sum of one -0 stays -0).
double sum(std::initializer_list<double> parts) {
  auto part = parts.begin();
  Extended total = *part;
  for (++part; part != parts.end(); ++part) total += *part;
  return static_cast<double>(total);
}

double fraction(double percent) {
  return static_cast<double>(static_cast<Extended>(percent) / kHundred);
}

}  // namespace

InvoiceTotals computeInvoiceTotals(const Invoice& invoice) {
  InvoiceTotals t;
  for (std::size_t n = 0; n < invoice.supplies.size(); ++n) {
    t.supplyLineTotal[n] = product(invoice.supplies[n].unitPrice, invoice.supplies[n].quantity);
  }
  t.travelTotal = product(invoice.tripCount, invoice.tripRate);
  t.labourLineTotal1 = product(invoice.labourRate1, invoice.labourHours1);
  t.labourLineTotal2 = product(invoice.labourRate2, invoice.labourHours2);

  const auto& s = t.supplyLineTotal;
  t.suppliesTotal = sum({s[0], s[1], s[2], s[3]});
  t.labourTotal = sum({t.labourLineTotal1, t.labourLineTotal2});
  t.totalExclVat = sum({t.travelTotal, t.suppliesTotal, t.labourTotal});

  t.labourVatRate = fraction(invoice.labourVatPercent);
  t.suppliesVatRate = fraction(invoice.suppliesVatPercent);
  t.suppliesVat = product(t.suppliesTotal, t.suppliesVatRate);
  t.labourVat = product(t.labourTotal, t.labourVatRate);
  t.travelVat = product(t.travelTotal, t.labourVatRate);  // travel is taxed at the labour rate

  // Summed again from the parts, not from totalExclVat.
  t.totalInclVat =
      sum({t.travelTotal, t.suppliesTotal, t.labourTotal, t.suppliesVat, t.labourVat, t.travelVat});

  // The quotient stays extended; only the product is rounded.
  t.discountAmount = static_cast<double>(static_cast<Extended>(invoice.discountPercent) / kHundred *
                                         static_cast<Extended>(t.totalInclVat));
  return t;
}

}  // namespace billing::invoicing
