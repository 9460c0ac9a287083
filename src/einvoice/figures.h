// The invoice's numbers (doubles) as the exact decimals of the e-invoice: a typed number as the
// shortest decimal its data file line holds, an amount as the cents the printed invoice shows.
#pragma once

#include <optional>
#include <string_view>

#include "einvoice/einvoice.h"

namespace billing::einvoice {

// The largest magnitude an amount, price or quantity may have: far above any invoice of this
// business, and well inside what the rules' 19 digits can carry.
inline constexpr double kLargestFigure = 1e12;

// The decimal the number's free form writes (the form of the data files: 9.95, 0.1 + 0.2 as
// .3). Nothing for a value beyond kLargestFigure, not finite, or with more than 6 decimals.
std::optional<Decimal> decimalOf(double value);

// The value rounded to cents exactly as the printed invoice's "####.##" rounds it (half a cent
// away from zero, on the exact binary value). Nothing beyond kLargestFigure or not finite.
std::optional<Amount> amountOf(double value);

// A number typed on a command line: "120,50", "120.50", "5,5", blanks around it; at most
// `maxScale` decimals and kLargestFigure. Nothing for anything else (a sign is refused: the
// amounts typed are never negative).
std::optional<Decimal> typedDecimal(std::string_view text, int maxScale);

// The decimal as cents when it has at most 2 decimals.
std::optional<Amount> centsOf(const Decimal& value);

// basis x rate / 100, to cents, half a cent away from zero (EN 16931's VAT of a rate).
Amount vatOf(const Amount& basis, const Decimal& rate);

// Decimal places written when shortest: 12.50 has 1.
int decimalPlaces(const Decimal& value);

Decimal negated(const Decimal& value);
bool isNegative(const Decimal& value);
bool isZero(const Decimal& value);

// The VAT rates the French rules list, as the rules spell them (20, 10, 5.5, 2.1 ... and the
// older 19.6), without 0: a zero rate needs an exemption this program does not carry.
bool isFrenchVatRate(const Decimal& percent);

// "2 025,87 €"-free form of an amount for French sentences: "2025,87".
std::string frenchAmount(const Amount& value);
// "5,5", "20": a decimal written with a comma.
std::string frenchDecimal(const Decimal& value);

}  // namespace billing::einvoice
