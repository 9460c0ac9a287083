// The settings, letterhead and invoices the e-invoice tests build from.
#pragma once

#include <string>

#include "einvoice/settings.h"
#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_samples.h"
#include "platform/terminal/cp437.h"

namespace einvoicesamples {

using namespace billing;

inline constexpr const char* kBusinessConf =
    "# L'entreprise\n"
    "siren = 732 829 320\n"
    "iban = FR76 3000 6000 0112 3456 7890 189\n"
    "bic = AGRIFRPP\n"
    "forme_juridique = SARL au capital de 10 000 €\n";

inline constexpr const char* kClientsConf =
    "[Martin Paul]\n"
    "siren = 552 100 554\n";

inline einvoice::BusinessSettings business() {
  return einvoice::parseBusinessSettings(kBusinessConf).settings;
}

inline einvoice::ClientSettings client(const std::string& name = "Martin Paul") {
  einvoice::ClientSettings c;
  c.name = name;
  c.siren = "552100554";
  c.electronicAddress = {"0225", "552100554"};
  return c;
}

// The letterhead of the golden files (ent.dat), with its accented letters.
inline invoicing::CompanyHeader header() {
  using namespace platform::literals;
  invoicing::CompanyHeader h;
  h.companyName = "Menuiserie Brévant"_cp.str();
  h.companyAddress = "12 rue des Lilas";
  h.companyPostcode = "69003";
  h.companyTown = "LYON";
  h.companyPhone = "04 78 12 34 56";
  h.companyFax = "04 78 12 34 57";
  h.registrationNumber = "RC Lyon 1234";
  h.advertLine = "Bois et fenêtres"_cp.str();
  return h;
}

// The ordinary invoice of the printing tests, with the French rates of today and dates of this
// century (its own 18.6 % and 1994 dates are refused, as the refusal table shows).
inline invoicing::Invoice ordinary() {
  invoicing::Invoice i = testsamples::ordinaryInvoice();
  i.invoiceDate = "12/03/26";
  i.paymentDate = "12/04/26";
  i.labourVatPercent = 10;
  i.suppliesVatPercent = 20;
  return i;
}

// The overflow invoice of the printing tests, likewise.
inline invoicing::Invoice overflow() {
  invoicing::Invoice i = ordinary();
  i.supplies[0].nature = "Raccords laiton";
  i.supplies[1] = {"Chaudiere", 2500, 4};
  i.invoiceRef = "FACT-1994-0042-BIS";
  i.quoteRef = "DEVIS-1994-00017";
  i.creditNote = 12345.67;
  return i;
}

}  // namespace einvoicesamples
