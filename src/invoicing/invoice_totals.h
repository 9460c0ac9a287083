// The amounts of an invoice that the user does not type: line totals, totals before tax, the VAT
// of each kind, the total including VAT and the cash discount.
#pragma once

#include <array>

#include "invoicing/invoice.h"

namespace billing::invoicing {

// Never rounded to cents: rounding happens only when a figure is printed through a format.
struct InvoiceTotals {
  std::array<double, 4> supplyLineTotal{};
  double travelTotal = 0;
  double labourLineTotal1 = 0;
  double labourLineTotal2 = 0;
  double suppliesTotal = 0;
  double labourTotal = 0;
  double totalExclVat = 0;
  double labourVatRate = 0;  // also the rate of the travel
  double suppliesVatRate = 0;
  double suppliesVat = 0;
  double labourVat = 0;
  double travelVat = 0;
  double totalInclVat = 0;
  double discountAmount = 0;
};

// Reads only the invoice's numbers; the credit note takes part in nothing.
InvoiceTotals computeInvoiceTotals(const Invoice& invoice);

}  // namespace billing::invoicing
