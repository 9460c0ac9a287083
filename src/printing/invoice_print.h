// The invoice document: an invoice with all its totals.
#pragma once

#include <string>

#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_totals.h"

namespace billing::printing {

// The 61 lines of the invoice, as printed. Only the company town comes from the header.
std::string invoiceDocument(const invoicing::CompanyHeader& header,
                            const invoicing::Invoice& invoice,
                            const invoicing::InvoiceTotals& totals);

}  // namespace billing::printing
