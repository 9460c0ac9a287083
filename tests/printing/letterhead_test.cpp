#include "printing/letterhead.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.h"
#include "support/golden.h"
#include "support/memory_console.h"
#include "support/memory_printer_port.h"

using namespace billing;

using namespace billing::platform::literals;

namespace {

std::string printed(const invoicing::CompanyHeader& header) {
  return printing::letterheadDocument(header);
}

// Right after start every field is empty: each line is still printed, an empty text centred at
// column 41.
TEST(Letterhead, EmptyHeader) {
  EXPECT_TRUE(testsupport::matchesGolden(printed({}), "letterhead_empty.prn"));
}

// A name of 10 characters: the name line holds 54 characters from column 14.
TEST(Letterhead, TenCharacterName) {
  invoicing::CompanyHeader h{
      "DUPONT SRL", "3 place du Martroi", "45000",        "Orléans"_cp.str(), "0102",
      "0304",       "B 123 456",          "Devis gratuit"};
  EXPECT_TRUE(testsupport::matchesGolden(printed(h), "letterhead_name10.prn"));
}

// A name of 35 characters makes the name line end in column 80: an empty line follows it.
TEST(Letterhead, NameEndingInColumn80) {
  invoicing::CompanyHeader h;
  h.companyName = "Entreprise Generale de Plomberie SA";
  ASSERT_EQ(h.companyName.size(), 35u);
  EXPECT_TRUE(testsupport::matchesGolden(printed(h), "letterhead_name35.prn"));
}

}  // namespace
