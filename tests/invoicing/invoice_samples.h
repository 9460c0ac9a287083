// Invoices used by the tests of the invoice files and of the printed invoice.
#pragma once

#include "invoicing/invoice.h"
#include "platform/terminal/cp437.h"

using namespace billing;

namespace testsamples {

// An ordinary invoice: every field given, values of everyday size.
inline invoicing::Invoice ordinaryInvoice() {
  using namespace platform::literals;
  invoicing::Invoice i;
  i.clientName = "Martin Paul";
  i.clientAddress = "12 rue des Lilas";
  i.clientPostcode = "45000";
  i.clientTown = "Orléans"_cp.str();
  i.quoteRef = "D-94-17";
  i.invoiceRef = "F-0042";
  i.invoiceDate = "12/03/94";
  i.paymentDate = "12/04/94";
  i.creditNote = 150;
  i.discountPercent = 2;
  i.labourRate1 = 150;
  i.labourHours1 = 8;
  i.labourRate2 = 95.5;
  i.labourHours2 = 2.5;
  i.labourVatPercent = 18.6;
  i.supplies[0] = {"Tuyau", 12.5, 3};
  i.supplies[1] = {"Coude", 4.2, 10};
  i.supplies[2] = {"Vanne", 89.9, 1};
  i.suppliesVatPercent = 18.6;
  i.tripCount = 2;
  i.tripRate = 50;
  return i;
}

}  // namespace testsamples
