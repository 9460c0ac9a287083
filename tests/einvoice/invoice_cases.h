// The invoices every e-invoice test set draws from: the golden invoices of the printing tests
// (with rates and dates the rules accept), a table of edge cases, and a seeded random set.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "einvoice/builder.h"
#include "einvoice/figures.h"
#include "einvoice/samples.h"
#include "einvoice/text.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_totals.h"
#include "platform/terminal/cp437.h"

namespace einvoicesamples {

using namespace platform::literals;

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
    i.invoiceDate = "15/01/2013";  // 19.6 % was in force then
    i.paymentDate = "15/02/2013";
    i.suppliesVatPercent = 19.6;
    i.labourRate1 = 153.875;
    i.labourHours1 = 1;
    i.labourVatPercent = 7;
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
    i.supplies[0] = {"Conseil", 0, 0};  // a line of text only: amount 0
    i.supplies[1] = {"Pose", 80, 1.25};
    i.suppliesVatPercent = 10;
    cases.push_back({"no-due-date-text-line", i});
  }
  return cases;
}

// A few hundred invoices drawn from one seed: any subset of the lines, prices in cents (some
// to the tenth of a cent), quantities to the hundredth, now and then a negative price or
// quantity, every French rate in force at the invoice's date, discounts and credit notes.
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
    const einvoice::Date date{2000 + below(100), 1 + below(12), 1 + below(28)};
    i.invoiceDate = std::to_string(date.day) + "/" + std::to_string(date.month) + "/" +
                    std::to_string(date.year);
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
    const std::vector<std::string_view> rates =
        einvoice::ratesInForce(date, einvoice::VatTerritory::Mainland);
    const auto rate = [&] {
      return std::stod(std::string(rates[static_cast<std::size_t>(below(static_cast<int>(rates.size())))]));
    };
    i.labourVatPercent = rate();
    i.suppliesVatPercent = rate();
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

// An invoice with the settings it is issued under: efacture.conf, clients.conf and, when not
// empty, facture.conf, as the working folder would hold them.
struct InvoiceCase {
  std::string name;
  invoicing::Invoice invoice;
  std::string business = kBusinessConf;
  std::string clients;
  std::string invoiceSettings;
};

// The e-invoice of a case, its settings read by the readers: a fault of them, or a refusal,
// fails the test that asked for it.
inline einvoice::EInvoice builtFrom(const InvoiceCase& c) {
  const einvoice::BusinessRead business = einvoice::parseBusinessSettings(c.business);
  const einvoice::ClientsRead clients = einvoice::parseClientSettings(c.clients);
  const einvoice::InvoiceSettingsRead invoiceSettings =
      einvoice::parseInvoiceSettings(c.invoiceSettings);
  for (const einvoice::Problems* problems :
       {&business.problems, &clients.problems, &invoiceSettings.problems})
    EXPECT_TRUE(problems->empty()) << c.name << ": " << einvoice::sentence(problems->front());
  const einvoice::ClientSettings* client =
      einvoice::findClient(clients.clients, einvoice::utf8Text(c.invoice.clientName));
  EXPECT_NE(client, nullptr) << c.name;
  einvoice::BuildResult r = einvoice::buildEInvoice(
      c.invoice, invoicing::computeInvoiceTotals(c.invoice), einvoicesamples::header(),
      business.settings, client, c.invoiceSettings.empty() ? nullptr : &invoiceSettings.settings);
  EXPECT_TRUE(r.problems.empty()) << c.name << ": " << einvoice::sentence(r.problems.front());
  return r.invoice.value_or(einvoice::EInvoice{});
}

// The cases a small French business meets, each with its settings: the VAT franchise, a client
// in the EU, exports (goods, and services apart), a private client, the domestic reverse charge,
// a worksite with its date, VAT on debits, the overseas departments' rates, cheques and an
// approved management centre.
inline std::vector<InvoiceCase> frenchCases() {
  std::vector<InvoiceCase> cases;
  const auto named = [](std::string name, invoicing::Invoice invoice) {
    InvoiceCase c;
    c.name = std::move(name);
    c.invoice = std::move(invoice);
    return c;
  };
  const auto zeroRates = [](invoicing::Invoice i) {
    i.labourVatPercent = i.suppliesVatPercent = 0;
    return i;
  };
  {
    InvoiceCase c = named("franchise", zeroRates(ordinary()));
    c.invoice.invoiceRef = "C-FRANCHISE";
    c.business = "siren = 732 829 320\nfranchise = oui\ncheque = oui\n";
    c.clients = "[Martin Paul]\nsiren = 552 100 554\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("eu-client", zeroRates(ordinary()));
    c.invoice.invoiceRef = "C-EU";
    c.invoice.clientName = "Müller Holzbau GmbH"_cp.str();
    c.invoice.clientAddress = "Hauptstraße 5"_cp.str();
    c.invoice.clientPostcode = "10115";
    c.invoice.clientTown = "Berlin";
    c.clients = "[Müller Holzbau GmbH]\npays = DE\ntva = DE123456789\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("export-goods", zeroRates(bare("C-EXPORT")));
    c.invoice.clientName = "Maple Joinery Ltd";
    c.invoice.clientAddress = "12 King Street";
    c.invoice.clientPostcode = "M5V 2T6";
    c.invoice.clientTown = "Toronto";
    c.invoice.supplies[0] = {"Fenêtre chêne"_cp.str(), 850, 2};
    c.clients = "[Maple Joinery Ltd]\npays = CA\nadresse_electronique = EM:accounts@maple.example\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("export-services", zeroRates(bare("C-HORS-CHAMP")));
    c.invoice.clientName = "Bergholz AG";
    c.invoice.clientAddress = "Bahnhofstrasse 1";
    c.invoice.clientPostcode = "8001";
    c.invoice.clientTown = "Zürich"_cp.str();
    c.invoice.labourRate1 = 65;
    c.invoice.labourHours1 = 12;
    c.invoice.tripCount = 1;
    c.invoice.tripRate = 420;
    c.clients = "[Bergholz AG]\npays = CH\ntva = CHE123456789\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("private-client", ordinary());
    c.invoice.invoiceRef = "C-PARTICULIER";
    c.invoice.clientName = "Dupont Marie";
    c.clients = "[Dupont Marie]\nparticulier = oui\nadresse_electronique = EM:marie.dupont@exemple.fr\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("reverse-charge", zeroRates(ordinary()));
    c.invoice.invoiceRef = "C-AUTOLIQUIDATION";
    c.invoice.clientName = "Bâti Sud"_cp.str();
    c.clients = "[Bâti Sud]\nsiren = 443 061 841\nautoliquidation = oui\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("worksite", bare("C-CHANTIER"));
    c.invoice.labourRate1 = 48;
    c.invoice.labourHours1 = 16;
    c.invoice.labourVatPercent = 10;
    c.clients = "[Martin Paul]\nsiren = 552 100 554\n"
                "livraison = Chantier Martin, 3 rue des Prés, 45100 Orléans\n";
    c.invoiceSettings = "numero = C-CHANTIER\ndate_intervention = 08/01/2026\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("delivery-debits-cga", ordinary());
    c.invoice.invoiceRef = "C-DEBITS";
    c.business = std::string(kBusinessConf) + "tva_debits = oui\ncga = oui\ncheque = oui\n";
    c.clients = "[Martin Paul]\nsiren = 552 100 554\n";
    c.invoiceSettings = "numero = C-DEBITS\nlivraison = 8 allée des Tilleuls, 45000 Orléans\n";
    cases.push_back(c);
  }
  {
    InvoiceCase c = named("overseas-rates", ordinary());
    c.invoice.invoiceRef = "C-DOM";
    c.invoice.suppliesVatPercent = 8.5;
    c.invoice.labourVatPercent = 2.1;
    c.business = std::string(kBusinessConf) + "territoire = dom\n";
    c.clients = "[Martin Paul]\nsiren = 552 100 554\n";
    cases.push_back(c);
  }
  return cases;
}

}  // namespace einvoicesamples
