// The invoice document: an invoice with all its totals.
#pragma once

#include <string>

#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_totals.h"

namespace billing::printing {

// The invoice as printed: 61 lines, more when a text too long for its place runs on to the next
// line. Only the company town comes from the header.
std::string invoiceDocument(const invoicing::CompanyHeader& header,
                            const invoicing::Invoice& invoice,
                            const invoicing::InvoiceTotals& totals);

}  // namespace billing::printing
