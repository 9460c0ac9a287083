// The invoice's numbers (doubles) as the exact decimals of the e-invoice: a typed number as the
// shortest decimal its data file line holds, an amount as the cents the printed invoice shows.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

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

// The VAT rates in force in France on `date` as the rules spell them ("20", "5.5"), 0 aside:
// mainland France from 1 January 2014 20, 10, 5.5, 2.1; in 2012 and 2013 19.6, 7, 5.5, 2.1;
// from 1 April 2000 19.6, 5.5, 2.1, and 20.6 before. Corsica adds 13 and 0.9 to them; the
// overseas departments (Guadeloupe, Martinique, La Réunion) have 8.5, 2.1, 1.75 and 1.05.
enum class VatTerritory { Mainland, Corsica, OverseasDepartments };
std::vector<std::string_view> ratesInForce(const Date& date, VatTerritory territory);

// "2 025,87 €"-free form of an amount for French sentences: "2025,87".
std::string frenchAmount(const Amount& value);
// "5,5", "20": a decimal written with a comma.
std::string frenchDecimal(const Decimal& value);

}  // namespace billing::einvoice
