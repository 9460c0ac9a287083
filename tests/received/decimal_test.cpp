// The exact decimals of received figures: the texts an xs:decimal may have and those refused,
// comparison across scales, and products rounded half away from zero, up to figures far beyond
// any invoice's (no overflow, the result held to 18 digits).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "received/decimal.h"

using namespace billing::received;

namespace {

TEST(Decimal, TextsReadAndRefused) {
  // A text read keeps its written scale, so 1234.50 does not become 1234.5, but loses a plus sign
  // and needless leading zeros. The bounds are 18 digits before the point and 12 after: a 13th
  // decimal is refused when it is not zero.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"1234.50", "1234.50"}, {" -0.05\n", "-0.05"}, {"+7", "7"}, {".5", "0.5"}, {"5.", "5"},
      {"007.10", "7.10"},     {"0.000000000001", "0.000000000001"},
      {"1.5000000000000000", "1.500000000000"},  // zeros past 12 decimals change nothing
      {"999999999999999999", "999999999999999999"},
      {"1,5", std::nullopt}, {"1e3", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
      {".", std::nullopt},  {"1.2.3", std::nullopt}, {"0.0000000000001", std::nullopt},
      {"1000000000000000000", std::nullopt}, {"12 34", std::nullopt},
  };
  for (const auto& [text, plain] : cases) {
    SCOPED_TRACE(text);
    const std::optional<Decimal> d = parseDecimal(text);
    // Stops the test on a mismatch, so the expected text below is dereferenced only when there is
    // one.
    ASSERT_EQ(d.has_value(), plain.has_value());
    if (d) {
      EXPECT_EQ(plainText(*d), *plain);
    }
  }
}

TEST(Decimal, ComparedAcrossScalesAndRounded) {
  // Equality goes by value: these two would print differently, as each keeps its scale.
  EXPECT_EQ(*parseDecimal("1.50"), *parseDecimal("1.5"));
  EXPECT_LT(compare(*parseDecimal("-0.01"), *parseDecimal("0")), 0);
  // The negative half tells away from zero (-0.13) from upwards (-0.12); 2.675 would give 2.67 if
  // it passed through a binary double.
  const std::pair<const char*, const char*> halves[] = {
      {"0.125", "0.13"}, {"-0.125", "-0.13"}, {"0.124", "0.12"}, {"2.675", "2.68"}};
  for (const auto& [value, two] : halves) EXPECT_EQ(plainText(rounded(*parseDecimal(value), 2)), two);
  // 95 x 20 / 100 = 19; 16 000 x 0.0088 = 140.80; 64 x 36 109 / 100 = 23 109.76.
  EXPECT_EQ(plainText(mulDivRounded(*parseDecimal("95.00"), *parseDecimal("20"), Decimal{100, 0}, 2)), "19.00");
  EXPECT_EQ(plainText(mulDivRounded(*parseDecimal("16000"), *parseDecimal("0.0088"), Decimal{1, 0}, 2)), "140.80");
  EXPECT_EQ(plainText(mulDivRounded(*parseDecimal("64"), *parseDecimal("36109"), Decimal{100, 0}, 2)), "23109.76");
  EXPECT_EQ(frenchText(*parseDecimal("-1234567.5"), 2), "-1 234 567,50");
  EXPECT_EQ(frenchMoney(*parseDecimal("1234.5"), "EUR"), "1 234,50 €");
  EXPECT_EQ(frenchMoney(*parseDecimal("12"), "CHF"), "12,00 CHF");
}

TEST(Decimal, FiguresBeyondAnyInvoiceStayBounded) {
  const Decimal huge = *parseDecimal("999999999999999999");
  const Decimal tiny = *parseDecimal("0.000000000001");
  const Decimal fine = *parseDecimal("0.999999999999");
  // The second product is near 10^48, past even 128 bits; the last would need 30 digits to show
  // its 12 decimals.
  const Decimal products[] = {
      mulDivRounded(huge, huge, Decimal{1, 0}, 2), mulDivRounded(huge, huge, tiny, 2),
      mulDivRounded(negated(huge), huge, fine, 6), mulDivRounded(huge, fine, fine, 12),
  };
  // 20 characters leave room for 18 digits, a point and a leading zero; the sign is taken off
  // first.
  for (const Decimal& d : products) EXPECT_LE(plainText(absolute(d)).size(), 20u) << plainText(d);
  // The size check above drops the sign, so a held negative figure is checked here.
  EXPECT_TRUE(isNegative(products[2]));
  // The true sum, 1999999999999999998, would fit 64 bits: the limit is the 18 digits.
  EXPECT_EQ(plainText(huge + huge), "999999999999999999");  // held, never wrapped
}

}  // namespace
