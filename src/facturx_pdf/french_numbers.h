// Numbers written the French way on the invoice page, from the plain decimal text the XML
// carries ("2025.87" becomes « 2 025,87 »), so the page shows exactly the XML's figures: digits
// grouped by three with a narrow no-break space, a decimal comma, a true minus sign.
#pragma once

#include <string>
#include <string_view>

#include "einvoice/checks.h"
#include "einvoice/einvoice.h"

namespace billing::facturx_pdf {

// The thin space between groups of digits (U+202F) and the space before a unit (U+00A0).
inline constexpr const char* kGroupSpace = "\u202F";
inline constexpr const char* kUnitSpace = "\u00A0";

// "-12345.5" gives "−12 345,5"; text that is not a plain decimal comes back unchanged.
std::string frenchNumber(std::string_view plainDecimal);
// frenchNumber with at least two decimals, followed by the currency's sign: "2 025,87 €" for
// EUR, "12,00 CHF" otherwise.
std::string frenchMoney(std::string_view plainDecimal, std::string_view currency);
// A VAT rate in percent: "20 %", "5,5 %".
std::string frenchPercent(std::string_view plainDecimal);
// "15/01/2026": the e-invoice's own form of a date.
using einvoice::frenchDate;

}  // namespace billing::facturx_pdf
