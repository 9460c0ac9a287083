// The company letterhead: eight texts, entered, saved to ent.dat, opened and viewed.
#pragma once

#include <string>

#include "screen/terminal.h"

namespace invoicing {

struct CompanyHeader {
  std::string companyName;
  std::string companyAddress;
  std::string companyPostcode;
  std::string companyTown;
  std::string companyPhone;
  std::string companyFax;
  std::string registrationNumber;
  std::string advertLine;
};

// The file that keeps the header: its eight fields, one a line, in the order above.
inline constexpr const char* kHeaderFile = "ent.dat";

// Asks the eight fields on the operation frame, each stored as soon as it is accepted.
void enterHeader(screen::Terminal& terminal, CompanyHeader& header);
// Announces the save, waits for a key, then replaces ent.dat with the header.
void saveHeader(screen::Terminal& terminal, const CompanyHeader& header);
// Announces the read, waits for a key, then replaces the header with ent.dat's eight lines.
void openHeader(screen::Terminal& terminal, CompanyHeader& header);
// Shows the name, address, telephone and fax, and the advert between shade bars until a key.
void viewHeader(screen::Terminal& terminal, const CompanyHeader& header);

}  // namespace invoicing
