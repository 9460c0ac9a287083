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
BuyerKind buyerKind(const ClientSettings* client);

// How one kind of line is taxed: VAT charged ("S"), or the exemption and its reason.
struct LineTax {
  std::string category = "S";
  VatExemption exemption;
  bool exempt() const { return category != "S"; }
};

// The VAT of the invoice, from the business and the client: goods (the supplies) and services
// (labour, travel) apart, since an exemption may differ between them.
struct VatTreatment {
  LineTax goods;
  LineTax services;
  std::string clientCase;  // why the client is exempt, for the sentences: « en autoliquidation »
};
VatTreatment vatTreatment(const BusinessSettings& business, const ClientSettings* client);
// Services out of the scope of VAT ("O") go without the seller's and the buyer's VAT numbers,
// as the rules want; the SIREN identifies the seller.
void outOfScopeIdentifiers(EInvoice& e);

// The lines of the printed table, in its order, as exact decimals with their VAT. A line whose
// figures cannot be carried is left out and said; `figuresRefused` tells it.
struct BuiltLines {
  std::vector<Line> lines;
  bool figuresRefused = false;
};
// Each rate is checked against the treatment: 0 when exempt, else a rate in force at the
// invoice's date (`e.issueDate`, when read) in the business's territory.
BuiltLines invoiceLines(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                        const VatTreatment& treatment, const BusinessSettings& business,
                        const EInvoice& e, Problems& problems);

// BT-23 and the operation, from the lines: supplies only B1, labour and travel only S1, both
// M1; `cadre` keeps its figure and must agree with the letter.
void operationOf(const BusinessSettings& business, EInvoice& e, Problems& problems);

// One breakdown per distinct category and rate, in the order they first appear, the tax of
// each the rules' rounding of its basis, the exemption's reason from the treatment.
std::vector<VatBreakdown> vatBreakdown(const std::vector<Line>& lines,
                                       const VatTreatment& treatment);
// The totals summed from the breakdown; the amount due is `printedTotal` (the printed TOTAL
// TTC, in cents), the difference carried as the rounding amount.
DocumentTotals documentTotals(const std::vector<VatBreakdown>& vat, const Amount& printedTotal);

// The place and date of the work or delivery: facture.conf's for this invoice, else the
// client's; the buyer's address as the place of an intra-EU delivery of goods.
void deliveryOf(const InvoiceSettings* invoiceSettings, const ClientSettings* client, EInvoice& e);

// The credit note and the cash discount, as the printed invoice states them.
void creditAndDiscount(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                       bool figuresRefused, EInvoice& e, Problems& problems);

// The mandatory notes, the payment means and terms.
void paymentAndNotes(const BusinessSettings& business, EInvoice& e);

// « Option pour le paiement de la taxe d'après les débits », the TXD note and the page's line.
inline constexpr const char* kVatOnDebitsMention =
    "Option pour le paiement de la taxe d'après les débits";

}  // namespace billing::einvoice::build
