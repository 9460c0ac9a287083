// The steps of building the e-invoice, one job each; buildEInvoice calls them in order. Each one
// reads the saved invoice (or the letterhead, or the settings), checks what it takes and adds
// what is wrong to the problems.
#pragma once

#include <string_view>
#include <vector>

#include "einvoice/einvoice.h"
#include "einvoice/problems.h"
#include "einvoice/settings.h"
#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_totals.h"

namespace billing::einvoice::build {

// The files the problems name: where each field of the saved invoice is kept.
inline constexpr const char* kFac1 = "fac1.dat";
inline constexpr const char* kFac2 = "fac2.dat";
inline constexpr const char* kFac3 = "fac3.dat";
inline constexpr const char* kFac4 = "fac4.dat";

Problem problem(ProblemKind kind, std::string_view file, std::string_view field = {},
                std::string_view value = {});

// A number of the invoice as the entry screen shows it: 12.5, not 12.50.
std::string typed(double value);

// BT-1, BT-2 and BT-9: the number and the dates, checked.
void identify(const invoicing::Invoice& invoice, EInvoice& e, Problems& problems);

Party seller(const invoicing::CompanyHeader& header, const BusinessSettings& business,
             Problems& problems);
Party buyer(const invoicing::Invoice& invoice, const ClientSettings* client, Problems& problems);

// The lines of the printed table, in its order, as exact decimals with their VAT. A line whose
// figures cannot be carried is left out and said; `figuresRefused` tells it.
struct BuiltLines {
  std::vector<Line> lines;
  bool figuresRefused = false;
};
BuiltLines invoiceLines(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                        Problems& problems);

// One breakdown per distinct rate, in the order the rates first appear, the tax of each the
// rules' rounding of its basis.
std::vector<VatBreakdown> vatBreakdown(const std::vector<Line>& lines);
DocumentTotals documentTotals(const std::vector<VatBreakdown>& vat);

// The credit note and the cash discount, as the printed invoice states them.
void creditAndDiscount(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                       bool figuresRefused, EInvoice& e, Problems& problems);

// The mandatory notes, the payment means and terms.
void paymentAndNotes(const BusinessSettings& business, EInvoice& e);

}  // namespace billing::einvoice::build
