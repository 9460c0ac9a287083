// The invoices every e-invoice test set draws from: the golden invoices of the printing tests
// (with rates and dates the rules accept), a table of edge cases, and a seeded random set.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "einvoice/builder.h"
#include "einvoice/samples.h"
#include "einvoice/text.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_totals.h"
#include "platform/terminal/cp437.h"

namespace einvoicesamples {

struct NamedInvoice {
  std::string name;
  invoicing::Invoice invoice;
};

// A client, a number and a date, no line.
inline invoicing::Invoice bare(const std::string& number) {
  invoicing::Invoice i;
  i.clientName = "Martin Paul";
  i.clientAddress = "12 rue des Lilas";
  i.clientPostcode = "45000";
  i.clientTown = "Orleans";
  i.invoiceRef = number;
  i.invoiceDate = "15/01/2026";
  i.paymentDate = "15/02/2026";
  return i;
}

inline std::vector<NamedInvoice> goldenInvoices() {
  return {{"golden-ordinary", ordinary()}, {"golden-overflow", overflow()}};
}

// What the edge cases mean for this invoice. "Three rates": the printed invoice states
// three VAT amounts (supplies, labour, travel) but has two percentages, travel taking the
// labour one; so the case is all three kinds present with two distinct rates, and a third rate
// cannot occur.
inline std::vector<NamedInvoice> edgeInvoices() {
  using namespace platform::literals;
  std::vector<NamedInvoice> cases;
  {
    invoicing::Invoice i = bare("E-ONE");
    i.supplies[0] = {"Joint", 3.2, 5};
    i.suppliesVatPercent = 20;
    cases.push_back({"one-line", i});
  }
  {
    invoicing::Invoice i = ordinary();
    i.invoiceRef = "E-EQUAL";
    i.labourVatPercent = i.suppliesVatPercent = 20;
    cases.push_back({"both-rates-equal", i});
  }
  {
    invoicing::Invoice i = ordinary();
    i.invoiceRef = "E-THREE";
    i.suppliesVatPercent = 5.5;
    i.labourVatPercent = 10;
    cases.push_back({"three-vat-amounts-two-rates", i});
  }
  {
    invoicing::Invoice i = bare("E-TRAVEL");
    i.tripCount = 3;
    i.tripRate = 35.5;
    i.labourVatPercent = 20;
    i.suppliesVatPercent = 18.6;  // not used: no supply line
    cases.push_back({"travel-only", i});
  }
  {
    invoicing::Invoice i = ordinary();
    i.invoiceRef = "E-NODISC";
    i.discountPercent = 0;
    i.creditNote = 0;
    cases.push_back({"discount-zero", i});
  }
  {
    invoicing::Invoice i = ordinary();
    i.invoiceRef = "E-LONG/2026/0001";
    i.clientName = "Société Française de Façades et Rénovations du Rhône-Alpes Côté Lac"_cp.str();
    i.clientAddress = std::string(200, 'x') + " rue de l'Hôtel-de-Ville, bâtiment ç"_cp.str();
    i.clientTown = "Saint-Étienne-de-Saint-Geoirs"_cp.str();
    i.supplies[0].nature = platform::utf8ToCp437(
        "Fenêtre oscillo-battante à deux vantaux, chêne, vitrage façonné ô ç é " +
        std::string(150, 'a'));
    i.quoteRef = "Devis n°17 du 3 février, réf. côté cour"_cp.str();
    cases.push_back({"long-texts-and-accents", i});
  }
  {
    invoicing::Invoice i = ordinary();
    i.invoiceRef = "E-ESCAPE";
    i.clientName = "Dupont & Fils <\"SA\"> 'l'atelier'";
    i.supplies[0].nature = "Tube <cuivre> & \"raccord\"";
    cases.push_back({"markup-characters", i});
  }
  {
    invoicing::Invoice i = bare("E-TIES");
    i.supplies[0] = {"Vis", 6.975, 1};
    i.supplies[1] = {"Clou", 0.125, 1};
    i.supplies[2] = {"Rondelle", 0.005, 1};
    i.supplies[3] = {"Cheville", 37.5, 1};
    i.suppliesVatPercent = 19.6;
    i.labourRate1 = 153.875;
    i.labourHours1 = 1;
    i.labourVatPercent = 10;
    i.discountPercent = 2.5;
    cases.push_back({"cents-that-tie", i});
  }
  {
    invoicing::Invoice i = ordinary();
    i.invoiceRef = "E-NEG";
    i.supplies[1] = {"Reprise ancienne porte", -45, 1};
    i.supplies[2] = {"Retour", 12, -2};
    cases.push_back({"negative-price-and-quantity", i});
  }
  {
    invoicing::Invoice i = bare("E-NODUE");
    i.paymentDate = "";
    i.clientAddress = i.clientPostcode = "";
    i.supplies[0] = {"Conseil", 0, 0};  // a line of text only: amount 0
    i.supplies[1] = {"Pose", 80, 1.25};
    i.suppliesVatPercent = 10;
    cases.push_back({"no-due-date-no-address-text-line", i});
  }
  return cases;
}

inline constexpr double kFrenchRates[] = {20,  10,  5.5,  2.1,  8.5,  13,  7,
                                          9.2, 9.6, 19.6, 20.6, 1.05, 0.9, 1.75};

// A few hundred invoices drawn from one seed: any subset of the lines, prices in cents (some
// to the tenth of a cent), quantities to the hundredth, now and then a negative price or
// quantity, every French rate, discounts and credit notes.
inline std::vector<NamedInvoice> randomInvoices(std::size_t count, unsigned seed = 20261230) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto price = [&] {
    const double p = below(10) == 0 ? below(5000000) / 1000.0 : below(500000) / 100.0;
    return below(15) == 0 ? -p : p;
  };
  const auto quantity = [&] {
    const double q = below(3) == 0 ? below(10000) / 100.0 : 1 + below(20);
    return below(20) == 0 ? -q : q;
  };
  std::vector<NamedInvoice> invoices;
  for (std::size_t n = 0; n < count; ++n) {
    invoicing::Invoice i = bare("R-" + std::to_string(n));
    i.invoiceDate = std::to_string(1 + below(28)) + "/" + std::to_string(1 + below(12)) + "/" +
                    std::to_string(2000 + below(100));
    i.paymentDate = "";
    bool any = false;
    for (invoicing::SupplyLine& s : i.supplies) {
      if (below(2) == 0) continue;
      s = {"Article " + std::to_string(below(1000)), price(), quantity()};
      any = true;
    }
    if (below(2) == 0) {
      i.labourRate1 = (2000 + below(10000)) / 100.0;
      i.labourHours1 = below(4) == 0 ? below(400) / 4.0 : 1 + below(40);
      any = true;
    }
    if (below(3) == 0) {
      i.labourRate2 = (2000 + below(10000)) / 100.0;
      i.labourHours2 = below(200) / 2.0;
      any = true;
    }
    if (!any || below(3) == 0) {
      i.tripCount = 1 + below(5);
      i.tripRate = below(10000) / 100.0;
    }
    i.labourVatPercent = kFrenchRates[below(std::size(kFrenchRates))];
    i.suppliesVatPercent = kFrenchRates[below(std::size(kFrenchRates))];
    i.discountPercent = below(2) == 0 ? 0 : below(50) / 10.0;
    i.creditNote = below(3) == 0 ? below(100000) / 100.0 : 0;
    // An invoice whose total is negative is refused (a credit note is issued instead): the
    // goods taken back are then sold.
    if (invoicing::computeInvoiceTotals(i).totalInclVat < 1)
      for (invoicing::SupplyLine& s : i.supplies) {
        s.quantity = std::fabs(s.quantity);
        s.unitPrice = std::fabs(s.unitPrice);
      }
    invoices.push_back({"random-" + std::to_string(n), i});
  }
  return invoices;
}

// The e-invoice of one of these invoices, built with the sample parties; a refusal fails the
// test that asked for it.
inline einvoice::EInvoice builtFrom(const invoicing::Invoice& invoice) {
  const einvoice::ClientSettings client =
      einvoicesamples::client(einvoice::utf8Text(invoice.clientName));
  einvoice::BuildResult r =
      einvoice::buildEInvoice(invoice, invoicing::computeInvoiceTotals(invoice),
                              einvoicesamples::header(), einvoicesamples::business(), &client);
  EXPECT_TRUE(r.problems.empty()) << einvoice::sentence(r.problems.front());
  return r.invoice.value_or(einvoice::EInvoice{});
}

}  // namespace einvoicesamples
