#include "io/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace billing::io {

namespace {

// Significant digits (no point, no leading zeros) and the power of ten of the first one:
// 12.5 is {"125", 1}, 0.05 is {"5", -2}.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The digits and the power of ten of a number written by to_chars in scientific form.
Decimal splitScientific(std::string_view text) {
  const std::size_t e = text.find('e');
  Decimal d;
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  std::string_view power = text.substr(e + 1);
  if (!power.empty() && power.front() == '+') power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), d.exponent);
  return d;
}

// The shortest round-trip digits of a finite, non-zero magnitude; 16 of them when the shortest
// form needs 17, so that a sum such as 0.1 + 0.2 shows as .3.
Decimal shortestDigits(double magnitude) {
  std::array<char, 64> buffer{};
  auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                               std::chars_format::scientific);
  Decimal d = splitScientific(std::string_view(buffer.data(), written.ptr - buffer.data()));
  if (d.digits.size() > 16) {
    written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                            std::chars_format::scientific, 15);
    d = splitScientific(std::string_view(buffer.data(), written.ptr - buffer.data()));
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  }
  return d;
}

// The digits as a plain decimal: no zero before the point, no point for a whole number.
std::string plainDecimal(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "." + std::string(-d.exponent - 1, '0') + d.digits;
  if (count <= d.exponent + 1) return d.digits + std::string(d.exponent + 1 - count, '0');
  return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

// The digits with an exponent: 1.5E+17, 2E-20.
std::string exponentDecimal(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  text += d.exponent < 0 ? "E-" : "E+";
  const int power = std::abs(d.exponent);
  if (power < 10) text += '0';
  std::array<char, 8> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), power);
  text.append(buffer.data(), end);
  return text;
}

// The magnitude rounded to `decimals` places, half away from zero, on its exact binary value:
// the integer digits and the decimal digits.
struct Rounded {
  std::string integer;
  std::string fraction;
};

Rounded roundExactly(double magnitude, int decimals) {
  // A double has at most 309 integer digits and 1074 fraction digits, so this precision
  // yields its exact value.
  static constexpr int kExactPrecision = 1074;
  std::string buffer(309 + 2 + kExactPrecision, '\0');
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                 std::chars_format::fixed, kExactPrecision);
  buffer.resize(end - buffer.data());
  const std::size_t point = buffer.find('.');
  std::string digits = buffer.substr(0, point) + buffer.substr(point + 1, decimals);
  // The first dropped digit decides: 5 or more means at least half a unit of the last place.
  if (buffer[point + 1 + decimals] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  const std::size_t integerDigits = digits.size() - decimals;
  return {digits.substr(0, integerDigits), digits.substr(integerDigits)};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string formatFree(double value) {
  const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
  const double magnitude = std::fabs(value);
  if (value == 0) return " 0 ";
  if (!std::isfinite(magnitude)) return sign + (std::isnan(magnitude) ? "NAN " : "INF ");
  const Decimal d = shortestDigits(magnitude);
  const bool plain = d.exponent >= -16 && d.exponent < 16;
  return sign + (plain ? plainDecimal(d) : exponentDecimal(d)) + " ";
}

std::string formatUsing(std::string_view pattern, double value) {
  std::size_t pos = 0;
  int integerPlaces = 0;
  int decimals = 0;
  while (pos < pattern.size() && pattern[pos] == '#') ++integerPlaces, ++pos;
  const bool point = pos < pattern.size() && pattern[pos] == '.';
  if (point) {
    ++pos;
    while (pos < pattern.size() && pattern[pos] == '#') ++decimals, ++pos;
  }
  const std::string_view suffix = pattern.substr(pos);

  std::string number;
  if (!std::isfinite(value)) {
    number = std::string(std::signbit(value) ? "-" : "") + (std::isnan(value) ? "NAN" : "INF");
  } else {
    const Rounded r = roundExactly(std::fabs(value), decimals);
    const bool zero = r.integer.find_first_not_of('0') == std::string::npos &&
                      r.fraction.find_first_not_of('0') == std::string::npos;
    // No zero before the point is dropped: "0.50"; a value rounding to zero has no sign.
    std::string integer =
        r.integer.substr(std::min(r.integer.find_first_not_of('0'), r.integer.size() - 1));
    number = (std::signbit(value) && !zero ? "-" : "") + integer;
    if (point) number += "." + r.fraction;
  }
  const int width = integerPlaces + (point ? 1 + decimals : 0);
  std::string text;
  if (static_cast<int>(number.size()) > width)
    text = "%" + number;
  else
    text = std::string(width - number.size(), ' ') + number;
  text += suffix;
  return text;
}

LeadingNumber scanNumber(std::string_view text) {
  std::size_t pos = 0;
  const bool signed_ = pos < text.size() && (text[pos] == '+' || text[pos] == '-');
  if (signed_) ++pos;
  const std::size_t mantissaStart = pos;
  int digitCount = 0;
  // The power of ten of the first significant digit, counted as the digits go by.
  int magnitude = 0;
  bool significant = false;
  bool afterPoint = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    if (!isDigit(c)) break;
    ++digitCount;
    if (c != '0') significant = true;
    if (!afterPoint && significant) ++magnitude;
    if (afterPoint && !significant) --magnitude;
  }
  if (digitCount == 0) return {};
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t e = pos + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && isDigit(text[e])) {
      while (e < text.size() && isDigit(text[e])) ++e;
      pos = e;
    }
  }
  double value = 0;
  const char* first = text.data() + mantissaStart;
  const auto [end, ec] = std::from_chars(first, text.data() + pos, value);
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double reads as 0; too large is no usable number.
    std::string_view exponentText = text.substr(mantissaStart, pos - mantissaStart);
    const std::size_t e = exponentText.find_first_of("eE");
    long long power = magnitude;
    if (e != std::string_view::npos) {
      std::string_view digits = exponentText.substr(e + 1);
      const bool negative = !digits.empty() && digits.front() == '-';
      if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
      long long exponent = 0;
      for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1000000LL);
      power += negative ? -exponent : exponent;
    }
    if (power > 0) return {};
    value = 0;
  }
  if (signed_ && text[0] == '-') value = -value;
  return {value, pos};
}

std::optional<double> parseNumber(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0.0;
  const LeadingNumber n = scanNumber(text.substr(start));
  if (n.length == 0) return std::nullopt;
  if (text.find_first_not_of(' ', start + n.length) != std::string_view::npos) return std::nullopt;
  return n.value;
}

}  // namespace billing::io
