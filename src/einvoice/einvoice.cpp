#include "einvoice/einvoice.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace billing::einvoice {
namespace {

// The digits of |units| with a point `scale` places from the right, zeros filled in front.
std::string pointed(std::int64_t units, int scale) {
  const bool negative = units < 0;
  // Unsigned, so the most negative value has a magnitude too.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string digits = std::to_string(magnitude);
  if (scale > 0) {
    const auto places = static_cast<std::size_t>(scale);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
  }
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string decimalText(const Decimal& value) {
  std::int64_t units = value.units;
  int scale = value.scale;
  while (scale > 0 && units % 10 == 0) {
    units /= 10;
    --scale;
  }
  return pointed(units, scale);
}

std::string amountText(const Amount& value) { return pointed(value.cents, 2); }

std::string dateText(const Date& value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", value.year, value.month, value.day);
  return text;
}

}  // namespace billing::einvoice
