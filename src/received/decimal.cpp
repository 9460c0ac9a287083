/*
 * Parses decimal text into an integer count of units and a scale, does arithmetic on those pairs
 * and formats them back to text. Comparison and addition first bring both operands to the larger
 * scale in 128 bits. Results of arithmetic that widens then pass through one narrowing step, which
 * puts them back within 18 digits and 12 decimals. The functions share no state, so they can be
 * called in any order.
 */
#include "received/decimal.h"

#include <algorithm>
#include <cstdlib>

namespace billing::received {
namespace {

// __extension__ keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ typedef __int128 Wide;

// Any 18-digit number fits in std::int64_t, whose maximum is about 9.22 x 10^18; 19 digits might
// not.
constexpr int kMaxDigits = 18;

Wide power10(int n) {
  Wide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Needs scale >= a.scale: power10 gives 1 for a negative exponent, which would leave the units
// unscaled.
Wide scaledTo(const Decimal& a, int scale) { return Wide{a.units} * power10(scale - a.scale); }

// A wide value at `scale` brought back to a Decimal: trailing zeros dropped while the value is
// beyond 64 bits or 12 decimals, then rounded half away from zero if it still does not fit.
Decimal narrowed(Wide value, int scale) {
  const Wide limit = power10(kMaxDigits);
  while (scale > 0 && (scale > kMaxDecimalScale || value >= limit || value <= -limit)) {
    const Wide rest = value % 10;
    value /= 10;
    if (rest >= 5) ++value;
    if (rest <= -5) --value;
    --scale;
  }
  // Beyond 18 integer digits no invoice figure goes; clamp rather than wrap.
  if (value >= limit) value = limit - 1;
  if (value <= -limit) value = -(limit - 1);
  return Decimal{static_cast<std::int64_t>(value), scale};
}

// Needs a positive divisor. Division truncates toward zero and the remainder takes the numerator's
// sign, hence one test per sign: 7 / 2 gives 3 rest 1, so 4; -7 / 2 gives -3 rest -1, so -4.
Wide roundedDivision(Wide numerator, Wide divisor) {
  Wide quotient = numerator / divisor;
  const Wide rest = numerator % divisor;
  if (rest * 2 >= divisor) ++quotient;
  if (rest * 2 <= -divisor) --quotient;
  return quotient;
}

}  // namespace

std::optional<Decimal> parseDecimal(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t units = 0;
  int digits = 0;
  int scale = 0;
  bool point = false;
  bool anyDigit = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    if (point) ++scale;
    // Not counted as digits, but zeros after the point are, since they set the scale: "0.05" gives
    // units 5, scale 2.
    if (units == 0 && c == '0' && !point) continue;  // leading zeros
    if (++digits > kMaxDigits || scale > kMaxDecimalScale) {
      // Trailing zeros beyond the limits change nothing.
      if (c == '0' && point) {
        // Undoing both counts leaves them at the limit, so a later non-zero digit still ends in
        // nullopt instead of landing in the wrong place.
        --digits;
        --scale;
        continue;
      }
      return std::nullopt;
    }
    units = units * 10 + (c - '0');
  }
  // Rejects "", "-" and "."; "5." and ".5" pass.
  if (!anyDigit) return std::nullopt;
  return Decimal{negative ? -units : units, scale};
}

// 1.5 and 1.50 compare equal: at scale 2 both are 150.
int compare(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale, b.scale);
  const Wide x = scaledTo(a, scale);
  const Wide y = scaledTo(b, scale);
  return x < y ? -1 : x > y ? 1 : 0;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale, b.scale);
  return narrowed(scaledTo(a, scale) + scaledTo(b, scale), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + negated(b); }

Decimal negated(const Decimal& a) { return Decimal{-a.units, a.scale}; }

Decimal absolute(const Decimal& a) { return isNegative(a) ? negated(a) : a; }

// 200.00 x 5 / 100 at 2 places: 20000 x 5 x 10^2 over 100 x 10^2 is 1000, so 10.00.
Decimal mulDivRounded(const Decimal& a, const Decimal& b, const Decimal& divisor, int places) {
  // a.u x b.u / 10^(sa+sb) / (d.u / 10^sd), wanted at 10^-places:
  // a.u x b.u x 10^(places + sd) / (d.u x 10^(sa+sb)).
  Wide numerator = 0;
  Wide denominator = 0;
  const bool overflows =
      __builtin_mul_overflow(Wide{a.units}, Wide{b.units}, &numerator) ||
      __builtin_mul_overflow(numerator, power10(places + divisor.scale), &numerator) ||
      __builtin_mul_overflow(Wide{divisor.units}, power10(a.scale + b.scale), &denominator);
  // Must come before both paths below, as each divides by the divisor.
  if (divisor.units == 0) return Decimal{0, places};
  if (overflows) {
    // Figures beyond 128 bits are no invoice's: an approximation is enough to say they are
    // wrong, and the result is held to 18 digits.
    const auto value = [](const Decimal& d) {
      long double v = static_cast<long double>(d.units);
      for (int i = 0; i < d.scale; ++i) v /= 10;
      return v;
    };
    long double result = value(a) * value(b) / value(divisor);
    for (int i = 0; i < places; ++i) result *= 10;
    const long double limit = 1e18L;
    // Clamped before the cast, because converting a floating value outside the integer's range is
    // undefined.
    result = result > limit ? limit : result < -limit ? -limit : result;
    return narrowed(static_cast<Wide>(result), places);
  }
  // Moves the divisor's sign to the numerator, as roundedDivision needs.
  const Wide sign = denominator < 0 ? -1 : 1;
  return narrowed(roundedDivision(numerator * sign, denominator * sign), places);
}

Decimal rounded(const Decimal& a, int places) {
  // Not padded: 2.5 at 2 places stays 2.5.
  if (a.scale <= places) return a;
  return narrowed(roundedDivision(Wide{a.units}, power10(a.scale - places)), places);
}

bool isZero(const Decimal& a) { return a.units == 0; }
bool isNegative(const Decimal& a) { return a.units < 0; }

std::string plainText(const Decimal& a) {
  std::string digits = std::to_string(a.units < 0 ? -a.units : a.units);
  if (a.scale > 0) {
    // Ensures a digit before the point: units 5 at scale 2 become "005", then "0.05".
    if (digits.size() <= static_cast<std::size_t>(a.scale))
      digits.insert(0, static_cast<std::size_t>(a.scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(a.scale), ".");
  }
  return (a.units < 0 ? "-" : "") + digits;
}

std::string frenchText(const Decimal& a, int minPlaces) {
  // Grouping works on the absolute value, since a minus sign would count as a digit and give "-
  // 123".
  std::string plain = plainText(absolute(a));
  std::string whole = plain;
  std::string fraction;
  if (const std::size_t point = plain.find('.'); point != std::string::npos) {
    whole = plain.substr(0, point);
    fraction = plain.substr(point + 1);
  }
  while (fraction.size() > static_cast<std::size_t>(std::max(minPlaces, 0)) &&
         fraction.back() == '0')
    fraction.pop_back();
  if (fraction.size() < static_cast<std::size_t>(std::max(minPlaces, 0)))
    fraction.append(static_cast<std::size_t>(minPlaces) - fraction.size(), '0');
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A blank goes where a multiple of three digits remains: 1234567 becomes "1 234 567".
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ' ';
    grouped += whole[i];
  }
  return (isNegative(a) ? "-" : "") + grouped + (fraction.empty() ? "" : "," + fraction);
}

// Two decimals are a minimum, not a rounding: 12.345 shows as "12,345".
std::string frenchMoney(const Decimal& a, const std::string& currency) {
  if (currency.empty()) return frenchText(a, 2);
  return frenchText(a, 2) + " " + (currency == "EUR" ? std::string("€") : currency);
}

}  // namespace billing::received
