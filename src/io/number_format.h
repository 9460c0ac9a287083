// Numbers written as text: the free form and the "#" formatted form, and the reading of a
// decimal number from a typed answer or a data file line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace billing::io {

// A sign position (blank or "-"), the shortest decimal that reads back as the same double (16
// significant digits at most), no zero before the point below 1, and one trailing blank.
// 6 -> " 6 ", 12.5 -> " 12.5 ", -0.25 -> "-.25 ". From 1E+16 up and below 1E-16 in magnitude the
// digits are written with an exponent: " 1.5E+17 ", "-2E-20 ".
std::string formatFree(double value);

// The value rounded to two decimals (half a cent away from zero, on the exact binary value),
// right-aligned in the width of the pattern ("###.##" is 6 characters); "%" and the whole
// number when it does not fit; characters after the decimals are copied. A value that rounds
// to zero is written without a sign.
std::string formatUsing(std::string_view pattern, double value);

// Reads a decimal number as typed or stored: optional blanks, sign, digits with an optional
// point, optional exponent, optional blanks. An empty text is 0. Anything else (or a value
// beyond the range of a double): nothing.
std::optional<double> parseNumber(std::string_view text);

// The longest decimal number at the start of the text (sign, digits, point, exponent).
struct LeadingNumber {
  double value = 0;
  std::size_t length = 0;  // 0 when the text does not start with a number
};
LeadingNumber scanNumber(std::string_view text);

}  // namespace billing::io
