/*
 * One table describes the letterhead's fields, and saving and loading both go through it, so the
 * lines are read back in the order in which they were written.
 */
#include "invoicing/company_header.h"

#include "platform/terminal/cp437.h"

namespace billing::invoicing {

using namespace billing::platform::literals;

// Asked at column 18, inside the operation frame.
constexpr std::array<io::Field<CompanyHeader>, 8> kHeaderFields = {{
    {io::member<&CompanyHeader::companyName>(), "RAISON SOCIALE:    ", 8, 18},
    {io::member<&CompanyHeader::companyAddress>(), "ADRESSE:  ", 10, 18},
    {io::member<&CompanyHeader::companyPostcode>(), "CODE postal: ", 11, 18},
    {io::member<&CompanyHeader::companyTown>(), "VILLE:  ", 12, 18},
    {io::member<&CompanyHeader::companyPhone>(), "TEL:  ", 14, 18},
    {io::member<&CompanyHeader::companyFax>(), "FAX:  ", 15, 18},
    {io::member<&CompanyHeader::registrationNumber>(), "N°registre:  "_cp, 16, 18},
    {io::member<&CompanyHeader::advertLine>(), "PUBLICITE: ", 17, 18},
}};

// An array given too few rows still compiles, with the rest filled by empty ones, so the count of
// 8 alone would not reveal a forgotten field.
static_assert(io::everyFieldPlaced(kHeaderFields), "a row of the table is missing");
static_assert(io::askedFields(kHeaderFields) == kHeaderFields.size(), "every field is asked");

// Reordering the table would make existing files load into the wrong fields.
void saveHeader(const CompanyHeader& header) {
  io::saveRecord<CompanyHeader>(std::string(kHeaderFile), header, kHeaderFields);
}

CompanyHeader loadHeader() {
  return io::loadRecord<CompanyHeader>(std::string(kHeaderFile), kHeaderFields);
}

}  // namespace billing::invoicing
