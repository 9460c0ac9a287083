#include "printing/invoice_print.h"

#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoice_samples.h"
#include "support/golden.h"

using namespace billing;

namespace {

using billing::invoicing::Invoice;

struct Session {
  invoicing::CompanyHeader header;
};

// The document of the invoice, built in memory.
std::string document(const Session& s, const Invoice& invoice) {
  return printing::invoiceDocument(s.header, invoice, invoicing::computeInvoiceTotals(invoice));
}

TEST(InvoicePrint, AllEmpty) {
  Session s;
  EXPECT_TRUE(testsupport::matchesGolden(document(s, Invoice{}), "invoice_empty.prn"));
}

// Labour line 1 at 150 for 8 hours shows 150.00, 8 and 1200.00.
TEST(InvoicePrint, OrdinaryInvoice) {
  Session s;
  s.header.companyTown = "Orleans";
  EXPECT_TRUE(testsupport::matchesGolden(document(s, testsamples::ordinaryInvoice()),
                                         "invoice_ordinary.prn"));
}

// Values too long for their places: a nature of 9+ characters ends the table line at column 11,
// an amount of 10000 pushes the right border to the next line, a long invoice reference pushes
// the box border and "Ref.client:", a quotation reference over 15 characters and a credit note
// of 10 characters in free form go to column 1 of a new line, a town of 26 characters ends its
// line in column 80.
TEST(InvoicePrint, Overflows) {
  Session s;
  s.header.companyTown = "Saint-Jean-de-la-Ruelle 45";
  ASSERT_EQ(s.header.companyTown.size(), 26u);
  Invoice i = testsamples::ordinaryInvoice();
  i.supplies[0].nature = "Raccords laiton";
  i.supplies[1] = {"Chaudiere", 2500, 4};
  i.invoiceRef = "FACT-1994-0042-BIS";
  i.quoteRef = "DEVIS-1994-00017";
  i.creditNote = 12345.67;
  EXPECT_TRUE(testsupport::matchesGolden(document(s, i), "invoice_overflow.prn"));
}

}  // namespace
