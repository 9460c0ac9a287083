// Exact decimal numbers as an e-invoice writes them ("1234.5", "-0.0625"): amounts, quantities,
// prices and rates read from a received file, compared and summed without binary rounding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace billing::received {

// units x 10^-scale. At most 18 significant digits and 12 decimals: far beyond any real
// amount, and small enough that sums and products stay exact in 128 bits.
struct Decimal {
  std::int64_t units = 0;
  int scale = 0;
};

inline constexpr int kMaxDecimalScale = 12;

// The text of an xs:decimal (an optional sign, digits, an optional point and digits; blanks
// around it allowed); nullopt for anything else or beyond the limits above.
std::optional<Decimal> parseDecimal(std::string_view text);

// Exact comparison and arithmetic (the result's scale is the larger one, at most 12).
int compare(const Decimal& a, const Decimal& b);
inline bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal negated(const Decimal& a);
Decimal absolute(const Decimal& a);
// a x b / divisor, rounded to `places` decimals, half away from zero (divisor > 0).
Decimal mulDivRounded(const Decimal& a, const Decimal& b, const Decimal& divisor, int places);
// The value rounded to `places` decimals, half away from zero.
Decimal rounded(const Decimal& a, int places);
bool isZero(const Decimal& a);
bool isNegative(const Decimal& a);

// "1234.5": the plain form with a point, as many decimals as given (scale kept).
std::string plainText(const Decimal& a);
// "1 234,56": digits grouped by three with a blank, a decimal comma, at least `minPlaces`
// decimals (trailing zeros beyond them dropped), a minus sign in front.
std::string frenchText(const Decimal& a, int minPlaces);
// frenchText with two decimals and the currency: "1 234,56 €" for EUR, "12,00 CHF" otherwise.
std::string frenchMoney(const Decimal& a, const std::string& currency);

}  // namespace billing::received
