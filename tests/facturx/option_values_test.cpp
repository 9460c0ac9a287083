// The values of facturx's options as a French user types them, read by kind; what is not a value
// of its kind is refused whole, never taken in part.
#include "facturx/option_values.h"

#include <gtest/gtest.h>

#include <string>

using namespace billing;
using namespace billing::facturx;

namespace {

// A row states only the field its kind fills. The others keep their zero defaults and are still
// compared on valid rows, so a value that leaks into another kind's field fails the test.
struct Case {
  ValueKind kind;
  std::string text;
  bool valid;
  einvoice::Date date = {};
  // Hundredths, whatever number of decimals was typed: "12" gives 1200, "1234.5" gives 123450 and
  // "0,05" gives 5.
  std::int64_t cents = 0;
  // The digits without their separator, then the count of decimals once trailing zeros are
  // dropped: "5,5" and "5,50" both give {55, 1}, and "20" gives {20, 0}.
  einvoice::Decimal decimal = {};
};

// A DayMonth has year 0, hence no leap year to check: "29/02" is accepted there, while the full
// date "29/02/2027" is refused.
const Case kCases[] = {
    {ValueKind::Date, "15/12/2026", true, {2026, 12, 15}},
    {ValueKind::Date, "29/02/2028", true, {2028, 2, 29}},
    {ValueKind::Date, "29/02/2027", false},
    {ValueKind::Date, "31/04/2026", false},
    {ValueKind::Date, "00/01/2026", false},
    {ValueKind::Date, "01/13/2026", false},
    {ValueKind::Date, "1/2/2026", false},
    {ValueKind::Date, "15/12/26", false},
    {ValueKind::Date, "15/12/1999", false},
    {ValueKind::Date, "15-12-2026", false},
    {ValueKind::Date, "15/12/2026x", false},
    {ValueKind::DayMonth, "31/12", true, {0, 12, 31}},
    {ValueKind::DayMonth, "29/02", true, {0, 2, 29}},
    {ValueKind::DayMonth, "30/02", false},
    {ValueKind::Year, "2026", true, {2026, 0, 0}},
    {ValueKind::Year, "26", false},
    {ValueKind::Year, "2100", false},
    {ValueKind::Amount, "1234,56", true, {}, 123456},
    {ValueKind::Amount, "1234.5", true, {}, 123450},
    {ValueKind::Amount, "12", true, {}, 1200},
    {ValueKind::Amount, "0,05", true, {}, 5},
    {ValueKind::Amount, "12,345", false},
    {ValueKind::Amount, "-5", false},
    {ValueKind::Amount, ",5", false},
    {ValueKind::Amount, "5,", false},
    {ValueKind::Amount, "1 234", false},
    {ValueKind::Amount, "1,2,3", false},
    {ValueKind::Amount, "1e3", false},
    {ValueKind::Amount, "1000000000000", false},
    {ValueKind::Decimal, "5,5", true, {}, 0, {55, 1}},
    {ValueKind::Decimal, "5,50", true, {}, 0, {55, 1}},
    {ValueKind::Decimal, "20", true, {}, 0, {20, 0}},
    {ValueKind::Decimal, "2.1", true, {}, 0, {21, 1}},
    {ValueKind::Decimal, "abc", false},
    {ValueKind::Text, "F-0042", true},
    {ValueKind::Text, "", false},
};

}  // namespace

TEST(FacturXOptionValues, ReadByKind) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // Fresh for each row, so that nothing read from an earlier text can satisfy the comparisons
    // below.
    GivenOption value;
    // A wrong verdict ends the whole test at that row, since the fields would then mean nothing.
    ASSERT_EQ(readOptionValue({"--x", c.kind, "x"}, c.text, value), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(value.text, c.text);
    EXPECT_EQ(value.date, c.date);
    EXPECT_EQ(value.amount.cents, c.cents);
    EXPECT_EQ(value.decimal, c.decimal);
  }
  // An empty Text is refused in the table's last row; here the last flag of the spec, which makes
  // the value optional, has it accepted.
  GivenOption value;
  EXPECT_TRUE(readOptionValue({"--imprimer", ValueKind::Text, "x", false, false, true}, "", value));
}
