#include "invoicing/invoice_totals.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "io/number_format.h"

using namespace billing;

namespace {

using billing::invoicing::computeInvoiceTotals;
using billing::invoicing::Invoice;
using billing::invoicing::InvoiceTotals;

// The figures as the invoice prints them ("####.##"), by name.
std::map<std::string, std::string> printedFigures(const InvoiceTotals& t) {
  auto f = [](double v) { return io::formatUsing("####.##", v); };
  return {{"supply1", f(t.supplyLineTotal[0])}, {"supply4", f(t.supplyLineTotal[3])},
          {"travel", f(t.travelTotal)},         {"labour1", f(t.labourLineTotal1)},
          {"labour2", f(t.labourLineTotal2)},   {"supplies", f(t.suppliesTotal)},
          {"labour", f(t.labourTotal)},         {"exclVat", f(t.totalExclVat)},
          {"suppliesVat", f(t.suppliesVat)},    {"labourVat", f(t.labourVat)},
          {"travelVat", f(t.travelVat)},        {"inclVat", f(t.totalInclVat)},
          {"discount", f(t.discountAmount)}};
}

struct TotalsCase {
  const char* name;
  std::function<void(Invoice&)> fill;
  std::map<std::string, std::string> expected;  // the figures the case is about
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<TotalsCase> kCases = {
    {"SuppliesVatJustAboveHalfCent",
     [](Invoice& i) {
       i.supplies[0] = {"", 12.5, 3};
       i.suppliesVatPercent = 18.6;
     },
     {{"supply1", "  37.50"},
      {"supplies", "  37.50"},
      {"exclVat", "  37.50"},
      {"suppliesVat", "   6.98"},
      {"inclVat", "  44.48"}}},
    {"TravelTaxedAtLabourRate",
     [](Invoice& i) {
       i.tripCount = 2;
       i.tripRate = 50;
       i.labourVatPercent = 18.6;
       i.suppliesVatPercent = 5.5;
     },
     {{"travel", " 100.00"},
      {"travelVat", "  18.60"},
      {"suppliesVat", "   0.00"},
      {"exclVat", " 100.00"},
      {"inclVat", " 118.60"}}},
    {"LabourLinesAndDiscount",
     [](Invoice& i) {
       i.labourRate1 = 150;
       i.labourHours1 = 8;
       i.labourRate2 = 95.5;
       i.labourHours2 = 2;
       i.labourVatPercent = 18.6;
       i.discountPercent = 2;
     },
     {{"labour1", "1200.00"},
      {"labour2", " 191.00"},
      {"labour", "1391.00"},
      {"labourVat", " 258.73"},
      {"inclVat", "1649.73"},
      {"discount", "  32.99"}}},
    // The quotient of the discount stays extended: 0.1 / 100 x 15 lies above 0.015, while the
    // quotient rounded to double first would give a product below it (0.01).
    {"DiscountQuotientKeptExtended",
     [](Invoice& i) {
       i.labourRate1 = 15;
       i.labourHours1 = 1;
       i.discountPercent = 0.1;
     },
     {{"inclVat", "  15.00"}, {"discount", "   0.02"}}},
    {"NegativeValuesComputedAlike",
     [](Invoice& i) {
       i.supplies[3] = {"", 10, -2};
       i.suppliesVatPercent = 20;
       i.labourRate1 = -30;
       i.labourHours1 = 1;
       i.discountPercent = 10;
     },
     {{"supply4", " -20.00"},
      {"supplies", " -20.00"},
      {"suppliesVat", "  -4.00"},
      {"labour", " -30.00"},
      {"exclVat", " -50.00"},
      {"inclVat", " -54.00"},
      {"discount", "  -5.40"}}},
    // The parts add up to the half cent 1477.215: summed again from them the total prints
    // 1477.22, where the rounded total without VAT plus the VAT would print 1477.21.
    {"InclVatSummedFromTheParts",
     [](Invoice& i) {
       i.labourRate1 = 369;
       i.labourHours1 = 1;
       i.labourVatPercent = 5.5;
       i.supplies[0] = {"", 906.60, 1};
       i.suppliesVatPercent = 20;
     },
     {{"exclVat", "1275.60"}, {"inclVat", "1477.22"}}},
    {"AllZero",
     [](Invoice&) {},
     {{"supply1", "   0.00"},
      {"supply4", "   0.00"},
      {"travel", "   0.00"},
      {"labour1", "   0.00"},
      {"labour2", "   0.00"},
      {"supplies", "   0.00"},
      {"labour", "   0.00"},
      {"exclVat", "   0.00"},
      {"suppliesVat", "   0.00"},
      {"labourVat", "   0.00"},
      {"travelVat", "   0.00"},
      {"inclVat", "   0.00"},
      {"discount", "   0.00"}}},
};

class InvoiceTotalsCases : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(InvoiceTotalsCases, PrintedFiguresAsExpected) {
  Invoice invoice;
  GetParam().fill(invoice);
  const auto printed = printedFigures(computeInvoiceTotals(invoice));
  for (const auto& [figure, text] : GetParam().expected) {
    EXPECT_EQ(printed.at(figure), text) << figure;
  }
}

INSTANTIATE_TEST_SUITE_P(Totals, InvoiceTotalsCases, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A credit note is only printed: every total is the same with or without it.
TEST(InvoiceTotals, CreditNoteChangesNothing) {
  Invoice invoice;
  kCases[2].fill(invoice);
  invoice.supplies[0] = {"", 12.5, 3};
  const auto without = printedFigures(computeInvoiceTotals(invoice));
  invoice.creditNote = 12345.67;
  EXPECT_EQ(printedFigures(computeInvoiceTotals(invoice)), without);
}

// Sums are rounded once from the extended format: 0.1 + 0.2 + 0.3 is the double 0.6, where
// double arithmetic step by step would give 0.6000000000000001.
TEST(InvoiceTotals, SumsRoundedOnceFromExtended) {
  Invoice invoice;
  invoice.supplies[0] = {"", 0.1, 1};
  invoice.supplies[1] = {"", 0.2, 1};
  invoice.supplies[2] = {"", 0.3, 1};
  EXPECT_EQ(computeInvoiceTotals(invoice).suppliesTotal, 0.6);
  EXPECT_EQ(computeInvoiceTotals(invoice).totalInclVat, 0.6);
}

}  // namespace
