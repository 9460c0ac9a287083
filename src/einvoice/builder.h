// Builds the e-invoice from what the invoice print uses (the saved invoice, its totals and the
// letterhead) and the settings, checking everything the published rules require. Pure: no
// file, no screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "einvoice/einvoice.h"
#include "einvoice/problems.h"
#include "einvoice/settings.h"
#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_totals.h"

namespace billing::einvoice {

struct BuildResult {
  std::optional<EInvoice> invoice;    // set only when there is no problem
  Problems problems;                  // every one found
};

// `client` is the buyer's section of clients.conf, or null when the invoice's client has none;
// `invoiceSettings` is facture.conf when it is for this invoice, else null.
BuildResult buildEInvoice(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                          const invoicing::CompanyHeader& header, const BusinessSettings& business,
                          const ClientSettings* client,
                          const InvoiceSettings* invoiceSettings = nullptr);

}  // namespace billing::einvoice
