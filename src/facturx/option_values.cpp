/*
 * Turns the text typed for an option into a typed value. readOptionValue records the name and the
 * text, then picks by ValueKind one of the small readers, which return nothing when the form is
 * wrong. date builds on year and dayMonth, and these on digits; amounts and rates share decimal.
 * After a false return, `into` already holds the name and the text, but no value read from them.
 */
#include "facturx/option_values.h"

#include <cstdint>
#include <optional>

namespace billing::facturx {
namespace {

// Exactly `count` digits from `text` at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t n = at; n < at + count; ++n) {
    if (text[n] < '0' || text[n] > '9') return std::nullopt;
    value = value * 10 + (text[n] - '0');
  }
  return value;
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1 to 12, as it indexes kDays; dayMonth tests that before calling.
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2099;
constexpr int kLeapYear = 2000;  // a day and month without a year: 29/02 is a day

std::optional<int> year(std::string_view text) {
  const std::optional<int> y = text.size() == 4 ? digits(text, 0, 4) : std::nullopt;
  if (!y || *y < kFirstYear || *y > kLastYear) return std::nullopt;
  return y;
}

// JJ/MM, the day checked against `yearOfDay` (a leap year when the year is not known).
std::optional<einvoice::Date> dayMonth(std::string_view text, int yearOfDay) {
  if (text.size() != 5 || text[2] != '/') return std::nullopt;
  const std::optional<int> day = digits(text, 0, 2);
  const std::optional<int> month = digits(text, 3, 2);
  if (!day || !month || *month < 1 || *month > 12 || *day < 1 ||
      *day > daysIn(*month, yearOfDay))
    return std::nullopt;
  return einvoice::Date{0, *month, *day};
}

std::optional<einvoice::Date> date(std::string_view text) {
  // Only the second slash is checked here; dayMonth checks the first. The year is read before the
  // day because 29/02 depends on it: 29/02/2028 passes, 29/02/2027 does not.
  if (text.size() != 10 || text[5] != '/') return std::nullopt;
  const std::optional<int> y = year(text.substr(6));
  if (!y) return std::nullopt;
  std::optional<einvoice::Date> d = dayMonth(text.substr(0, 5), *y);
  if (d) d->year = *y;
  return d;
}

// Digits with at most one decimal comma or point and at most `maxDecimals` after it, not
// negative, below a thousand billion: the exact decimal.
std::optional<einvoice::Decimal> decimal(std::string_view text, int maxDecimals) {
  constexpr std::int64_t kLargestUnits = 1'000'000'000'000;  // of the whole part
  einvoice::Decimal value;
  bool separator = false;
  bool anyDigit = false;
  std::int64_t whole = 0;
  for (const char c : text) {
    if ((c == ',' || c == '.') && !separator) {
      separator = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    // Decimals are counted as typed, before trailing zeros are dropped: "12,500" is refused as an
    // amount although it equals 12.5.
    if (separator && ++value.scale > maxDecimals) return std::nullopt;
    // The whole part stays below 10^12, so with at most 6 decimals `units` stays below 10^18,
    // which a 64-bit integer holds. Testing at each digit stops a long number before it can
    // overflow.
    if (!separator && (whole = whole * 10 + (c - '0')) >= kLargestUnits) return std::nullopt;
    value.units = value.units * 10 + (c - '0');
  }
  // anyDigit comes first: it is false for an empty text, on which front() and back() must not be
  // called. ",5" and "5," are both refused.
  if (!anyDigit || text.front() == ',' || text.front() == '.' || text.back() == ',' ||
      text.back() == '.')
    return std::nullopt;
  // The shortest form, as the e-invoice keeps its decimals: "5,50" is 5.5.
  while (value.scale > 0 && value.units % 10 == 0) {
    value.units /= 10;
    --value.scale;
  }
  return value;
}

}  // namespace

bool readOptionValue(const OptionSpec& spec, std::string_view text, GivenOption& into) {
  into.name = spec.name;
  into.text = std::string(text);
  if (text.empty()) return spec.value == ValueKind::None || spec.valueOptional;
  switch (spec.value) {
    case ValueKind::None:
    case ValueKind::Text:
      return true;
    case ValueKind::Date: {
      const std::optional<einvoice::Date> d = date(text);
      if (d) into.date = *d;
      return d.has_value();
    }
    case ValueKind::DayMonth: {
      const std::optional<einvoice::Date> d = dayMonth(text, kLeapYear);
      if (d) into.date = *d;
      return d.has_value();
    }
    case ValueKind::Year: {
      const std::optional<int> y = year(text);
      if (y) into.date = einvoice::Date{*y, 0, 0};
      return y.has_value();
    }
    case ValueKind::Amount:
      if (const auto d = decimal(text, 2)) {
        // Trailing zeros are already gone, so the scale can be 0, 1 or 2: "1234,50" arrives as
        // 12345 with scale 1, and times 10 gives 123450 cents.
        into.amount.cents = d->units * (d->scale == 0 ? 100 : d->scale == 1 ? 10 : 1);
        return true;
      }
      return false;
    case ValueKind::Decimal:
      if (const auto d = decimal(text, 6)) {
        into.decimal = *d;
        return true;
      }
      return false;
  }
  return false;
}

}  // namespace billing::facturx
