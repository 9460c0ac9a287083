// Numbers written as text: the free form and the "#" formatted form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace screen {

// A sign position (blank or "-"), the shortest decimal that reads back as the same double (16
// significant digits at most), no zero before the point below 1, and one trailing blank.
// 6 -> " 6 ", 12.5 -> " 12.5 ", -0.25 -> "-.25 ".
std::string formatFree(double value);

// The value rounded to two decimals (half a cent away from zero, on the exact binary value),
// right-aligned in the width of the pattern ("###.##" is 6 characters); "%" and the whole
// number when it does not fit; characters after the decimals are copied.
std::string formatUsing(std::string_view pattern, double value);

// Reads a decimal number as typed or stored: optional blanks, sign, digits with an optional
// point, optional exponent, optional blanks. An empty text is 0. Anything else: nothing.
std::optional<double> parseNumber(std::string_view text);

}  // namespace screen
