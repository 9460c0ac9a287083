/*
 * Turns doubles and typed text into exact decimals, then works on them in whole units without
 * going back to floating point. Doubles are first written out by the io formatters, typed text has
 * its comma made a point, and both then pass through one strict parser. A figure that cannot be
 * carried comes back as nullopt, which callers must test. VAT rates are compared as their shortest
 * text, so the rate tables hold strings. Nothing here keeps state between calls.
 */
#include "einvoice/figures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "io/number_format.h"

namespace billing::einvoice {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// "-12.5", ".25", "7": a plain decimal with at most `maxScale` places.
std::optional<Decimal> parsePlain(std::string_view text, int maxScale) {
  Decimal d;
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // `point` makes a second point fail; `digit` refuses "", "-" and ".", which hold no figure.
  bool point = false;
  bool digit = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
      d.units = d.units * 10 + (c - '0');
      if (point) ++d.scale;
      if (d.scale > maxScale) return std::nullopt;
    } else {
      return std::nullopt;  // an exponent form, or INF / NAN
    }
  }
  if (!digit) return std::nullopt;
  if (negative) d.units = -d.units;
  return d;
}

}  // namespace

std::optional<Decimal> decimalOf(double value) {
  // NaN compares false with the bound, so it needs the isfinite test. The bound also keeps the
  // units within 64 bits: 10^12 with 6 decimals is 10^18.
  if (!std::isfinite(value) || std::fabs(value) > kLargestFigure) return std::nullopt;
  return parsePlain(trimmed(io::formatFree(value)), 6);
}

std::optional<Amount> amountOf(double value) {
  if (!std::isfinite(value) || std::fabs(value) > kLargestFigure) return std::nullopt;
  const std::optional<Decimal> d =
      parsePlain(trimmed(io::formatUsing("###############.##", value)), 2);
  // Only at scale 2 are the units already cents: "1234.50" reads as {123450, 2}.
  if (!d || d->scale != 2) return std::nullopt;
  return Amount{d->units};
}

std::optional<Decimal> typedDecimal(std::string_view text, int maxScale) {
  std::string plain(trimmed(text));
  // Only the first comma becomes a point, so "1,234.5" turns into "1.234.5" and the parser refuses
  // it.
  if (const std::size_t comma = plain.find(','); comma != std::string::npos) plain[comma] = '.';
  if (plain.empty() || plain.front() == '-' || plain.size() > 20) return std::nullopt;
  const std::optional<Decimal> value = parsePlain(plain, maxScale);
  if (!value) return std::nullopt;
  // The limit is raised to the value's own scale to compare whole units: with 2 decimals it is
  // 10^14.
  std::int64_t limit = static_cast<std::int64_t>(kLargestFigure);
  for (int n = 0; n < value->scale; ++n) limit *= 10;
  if (value->units > limit) return std::nullopt;
  return value;
}

std::optional<Amount> centsOf(const Decimal& value) {
  if (value.scale > 2) return std::nullopt;
  std::int64_t cents = value.units;
  for (int n = value.scale; n < 2; ++n) cents *= 10;
  return Amount{cents};
}

// The French rates have at most two decimals and 2060 units, and a basis stays under 10^15
// cents (seven lines of at most kLargestFigure), so the product fits in 64 bits.
Amount vatOf(const Amount& basis, const Decimal& rate) {
  // The divisor undoes both the percent and the rate's scale. For 1234 cents at 5.5 ({55, 1}) it
  // is 1000: (67870 + 500) / 1000 gives 68 cents.
  std::int64_t divisor = 100;
  for (int n = 0; n < rate.scale; ++n) divisor *= 10;
  const std::int64_t product = basis.cents * rate.units;
  // Rounding the magnitude and restoring the sign keeps a credit symmetrical with its invoice: at
  // 10 %, 5 cents give 1 and -5 give -1.
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
  return Amount{product < 0 ? -rounded : rounded};
}

int decimalPlaces(const Decimal& value) {
  const std::string text = decimalText(value);
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

Decimal negated(const Decimal& value) { return {-value.units, value.scale}; }
bool isNegative(const Decimal& value) { return value.units < 0; }
bool isZero(const Decimal& value) { return value.units == 0; }

bool isFrenchVatRate(const Decimal& percent) {
  static constexpr std::array<std::string_view, 14> kRates = {"20",  "10",   "13",  "8.5",  "19.6",
                                                              "2.1", "5.5",  "7",   "20.6", "1.05",
                                                              "0.9", "1.75", "9.2", "9.6"};
  // The shortest text makes {200, 1} and {20, 0} both match "20".
  const std::string text = decimalText(percent);
  for (std::string_view rate : kRates)
    if (text == rate) return true;
  return false;
}

std::vector<std::string_view> ratesInForce(const Date& date, VatTerritory territory) {
  if (territory == VatTerritory::OverseasDepartments) return {"8.5", "2.1", "1.75", "1.05"};
  // The day is not looked at, as each change of rates starts on the first of a month. The tests
  // run from the latest period back, so the first that holds is the right one.
  const auto from = [&](int year, int month) {
    return date.year > year || (date.year == year && date.month >= month);
  };
  std::vector<std::string_view> rates;
  if (from(2014, 1)) {
    rates = {"20", "10", "5.5", "2.1"};
  } else if (from(2012, 1)) {
    rates = {"19.6", "7", "5.5", "2.1"};
  } else if (from(2000, 4)) {
    rates = {"19.6", "5.5", "2.1"};
  } else {
    rates = {"20.6", "5.5", "2.1"};
  }
  if (territory == VatTerritory::Corsica) rates.insert(rates.end(), {"13", "0.9"});
  return rates;
}

std::string frenchAmount(const Amount& value) {
  std::string text = amountText(value);
  // amountText always ends in a point and two digits, so the point is third from the end.
  text[text.size() - 3] = ',';
  return text;
}

std::string frenchDecimal(const Decimal& value) {
  std::string text = decimalText(value);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text[point] = ',';
  return text;
}

}  // namespace billing::einvoice
