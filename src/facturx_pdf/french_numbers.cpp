/*
 * Rewrites plain decimal text in French notation character by character, with no conversion to a
 * number, so no digit is rounded. Money and percentages both go through frenchNumber; text that
 * isPlainDecimal rejects is kept as it is, but still gets its unit.
 */
#include "facturx_pdf/french_numbers.h"

#include <algorithm>

namespace billing::facturx_pdf {

namespace {

// One leading minus is allowed, and a point needs digits on both sides: "-12.5" passes; "", "-",
// ".5" and "12." do not.
bool isPlainDecimal(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  const std::size_t point = s.find('.');
  const std::string_view whole = s.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : s.substr(point + 1);
  auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return !whole.empty() && digits(whole) && digits(fraction) &&
         (point == std::string_view::npos || !fraction.empty());
}

}  // namespace

std::string frenchNumber(std::string_view plainDecimal) {
  if (!isPlainDecimal(plainDecimal)) return std::string(plainDecimal);
  std::string out;
  std::string_view s = plainDecimal;
  if (s.front() == '-') {
    out += "\u2212";
    s.remove_prefix(1);
  }
  const std::size_t point = std::min(s.find('.'), s.size());
  for (std::size_t i = 0; i < point; ++i) {
    // point - i counts the whole digits left to write: 12345 gets its space at i = 2, and i > 0
    // keeps 123 from starting with one.
    if (i > 0 && (point - i) % 3 == 0) out += kGroupSpace;
    out += s[i];
  }
  if (point < s.size()) {
    out += ',';
    out += s.substr(point + 1);
  }
  return out;
}

std::string frenchMoney(std::string_view plainDecimal, std::string_view currency) {
  const std::string_view sign = currency == "EUR" ? std::string_view("€") : currency;
  // Cents always shown: a price of 45.9 is written 45,90, the same figure.
  std::string padded(plainDecimal);
  if (isPlainDecimal(padded)) {
    // The length from the point on includes the point: 45.9 gives 2, so one zero is added; longer
    // fractions stay whole.
    const std::size_t point = padded.find('.');
    if (point == std::string::npos)
      padded += ".00";
    else if (padded.size() - point < 3)
      padded.append(3 - (padded.size() - point), '0');
  }
  return frenchNumber(padded) + kUnitSpace + std::string(sign);
}

std::string frenchPercent(std::string_view plainDecimal) {
  return frenchNumber(plainDecimal) + kUnitSpace + "%";
}

}  // namespace billing::facturx_pdf
