/*
 * Checks French formatting of plain decimal strings as numbers, amounts and percentages, and of a
 * date, comparing results through a helper that makes the special spaces readable.
 */
#include "facturx_pdf/french_numbers.h"

#include <gtest/gtest.h>

namespace billing::facturx_pdf {
namespace {

// The test texts with the two special spaces written visibly: '_' the group space, '~' the
// space before a unit, '-' the minus sign.
std::string visible(std::string s) {
  for (auto [from, to] : {std::pair<std::string, std::string>{kGroupSpace, "_"},
                          {kUnitSpace, "~"},
                          {"\u2212", "-"}}) {
    // The loop ends because no mark contains the sequence it replaces.
    for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
  }
  return s;
}

struct Case {
  const char* plain;
  const char* number;
  const char* money;
};

TEST(FrenchNumbers, GroupsCommaAndSign) {
  // Amounts are padded to two decimals but not cut to two: 999.5 gives 999,50 while 1234567.891
  // keeps all three.
  const Case cases[] = {
      {"0", "0", "0,00~€"},
      {"2025.87", "2_025,87", "2_025,87~€"},
      {"999.5", "999,5", "999,50~€"},
      {"1000", "1_000", "1_000,00~€"},
      {"1234567.891", "1_234_567,891", "1_234_567,891~€"},
      {"-12345.6", "-12_345,6", "-12_345,60~€"},
      {"-0.05", "-0,05", "-0,05~€"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visible(frenchNumber(c.plain)), c.number) << c.plain;
    EXPECT_EQ(visible(frenchMoney(c.plain, "EUR")), c.money) << c.plain;
  }
}

TEST(FrenchNumbers, OtherCurrencyPercentAndDate) {
  EXPECT_EQ(visible(frenchMoney("12", "CHF")), "12,00~CHF");
  EXPECT_EQ(visible(frenchPercent("5.5")), "5,5~%");
  EXPECT_EQ(visible(frenchPercent("20")), "20~%");
  EXPECT_EQ(frenchDate({2026, 2, 4}), "04/02/2026");
}

TEST(FrenchNumbers, TextThatIsNoPlainDecimalIsLeftAsItIs) {
  // A digit is required on both sides of the point, so 12. and .5 come back unchanged, as does the
  // empty text.
  for (const char* text : {"", "-", "1e5", "12.", ".5", "1,5", "abc"})
    EXPECT_EQ(frenchNumber(text), text) << text;
}

}  // namespace
}  // namespace billing::facturx_pdf
