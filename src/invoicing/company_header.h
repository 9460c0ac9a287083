// The company letterhead record: eight texts, kept in ent.dat one a line.
#pragma once

#include <array>
#include <string>

#include "io/record_fields.h"
#include "platform/files/data_file_names.h"

namespace billing::invoicing {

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

// The file that keeps the header.
inline constexpr std::string_view kHeaderFile = platform::kHeaderFile;

// The fields in the order of the entry screen and of ent.dat, with their prompts and places.
extern const std::array<io::Field<CompanyHeader>, 8> kHeaderFields;

// Replaces ent.dat with the header (io::StopError on failure, the old file kept).
void saveHeader(const CompanyHeader& header);
// The header as ent.dat's eight lines hold it (io::StopError 53, 62...).
CompanyHeader loadHeader();

}  // namespace billing::invoicing
