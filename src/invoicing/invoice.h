// The invoice record and its four files fac1.dat to fac4.dat.
#pragma once

#include <array>
#include <string>

namespace invoicing {

struct SupplyLine {
  std::string nature;
  double unitPrice = 0;
  double quantity = 0;
};

struct Invoice {
  // Two numbers kept only for the layout of fac1.dat: saved, loaded, never used.
  double reserved1 = 0;
  double reserved2 = 0;
  std::string clientName;
  std::string clientAddress;
  std::string clientPostcode;
  std::string clientTown;
  std::string quoteRef;
  std::string invoiceRef;
  std::string invoiceDate;
  std::string paymentDate;
  double creditNote = 0;
  double discountPercent = 0;
  double labourRate1 = 0;
  double labourHours1 = 0;
  double labourRate2 = 0;
  double labourHours2 = 0;
  double labourVatPercent = 0;
  std::array<SupplyLine, 4> supplies{};
  double suppliesVatPercent = 0;
  double tripCount = 0;
  double tripRate = 0;
};

}  // namespace invoicing
