// The invoice record and its four files fac1.dat to fac4.dat.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "io/record_fields.h"

namespace billing::invoicing {

struct SupplyLine {
  std::string nature;
  double unitPrice = 0;
  double quantity = 0;
  friend bool operator==(const SupplyLine&, const SupplyLine&) = default;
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
  friend bool operator==(const Invoice&, const Invoice&) = default;
};

// The invoice is kept in four files of eight lines each, fac1.dat to fac4.dat.
inline constexpr std::size_t kInvoiceFiles = 4;
inline constexpr std::size_t kLinesPerInvoiceFile = 8;

// Every item of the files in line order, with the entry screen's prompts and places.
extern const std::array<io::Field<Invoice>, kInvoiceFiles * kLinesPerInvoiceFile> kInvoiceFields;

// Replaces fac1.dat to fac4.dat, eight lines each, all four together: a failure (io::StopError)
// leaves every file as it was.
void saveInvoice(const Invoice& invoice);
// The whole invoice, reserved numbers included, from eight items of each file (io::StopError).
Invoice loadInvoice();

}  // namespace billing::invoicing
