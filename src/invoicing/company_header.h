// The company letterhead: eight texts, entered, saved to ent.dat, opened and viewed.
#pragma once

#include <string>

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

}  // namespace invoicing
