// The company letterhead: eight texts, entered, saved to ent.dat, opened and viewed.
#pragma once

#include <string>
#include <string_view>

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
// The notices shown before a save and an open.
inline constexpr std::string_view kHeaderSaveNotice = "ENREGISTREMENT:    appuyez sur ENTREE";
inline constexpr std::string_view kHeaderOpenNotice = "LECTURE EN COURS appuyez sur une touche";
// Replaces ent.dat with the header (io::StopError on failure, the old file kept).
void saveHeader(const CompanyHeader& header);
// The header as ent.dat's eight lines hold it (io::StopError 53, 62...).
CompanyHeader loadHeader();
// Shows the name, address, telephone and fax, and the advert between shade bars until a key.
void viewHeader(screen::Terminal& terminal, const CompanyHeader& header);

}  // namespace invoicing
