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

// The invoice is kept in four files, fac1.dat to fac4.dat, eight lines each so far.
inline constexpr std::size_t kInvoiceFiles = 4;
inline constexpr std::size_t kInvoiceFieldCount = 32;

// Every field in the order of the entry screen, with its prompt and place there, and the file
// and line it is saved on (io::FileLine: a field added later goes at the end of a file, and a
// file written before it existed reads as its default).
extern const std::array<io::Field<Invoice>, kInvoiceFieldCount> kInvoiceFields;

// Replaces fac1.dat to fac4.dat, each field on its line, all four together: a failure
// (io::StopError) leaves every file as it was.
void saveInvoice(const Invoice& invoice);
// The whole invoice, reserved numbers included, each field from its line (io::StopError; a
// file with more lines than the table has keeps the rest unread).
Invoice loadInvoice();

}  // namespace billing::invoicing
