// The check keys of the identifiers an e-invoice carries: the SIREN (Luhn), the French
// intra-community VAT number and the IBAN (ISO 13616, mod 97); and the typed dates.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "einvoice/einvoice.h"

namespace billing::einvoice {

enum class ProblemKind;  // einvoice/problems.h

// The text without its blanks (spaces and tabs), as SIRENs and IBANs are often written.
std::string withoutBlanks(std::string_view text);

// Nine digits whose Luhn sum is a multiple of 10.
bool isValidSiren(std::string_view siren);

// "FR" + the key (12 + 3 x (SIREN mod 97)) mod 97 on two digits + the SIREN.
std::string frenchVatId(std::string_view siren);

// A French VAT number (FR, two-digit key, a valid SIREN) whose key matches its SIREN. Other
// countries' numbers are accepted when they are a country code and 2 to 13 letters or digits.
bool isValidVatId(std::string_view vatId);

// Letters and digits, country code first, 15 to 34 characters, whose mod-97 remainder is 1.
bool isValidIban(std::string_view iban);

// 8 or 11 characters: bank (4 letters), country (2 letters), place (2), branch (3, optional).
bool isValidBic(std::string_view bic);

// What keeps `number` from numbering a document (BT-1): EmptyField, BadInvoiceNumber (35
// characters at most, letters without accents, digits and + - _ / only) or
// NumberWithoutLetterOrDigit ("---": the register names a document by its letters and digits);
// nothing when it may.
std::optional<ProblemKind> documentNumberFault(std::string_view number);

// A typed date in one of the forms JJ/MM/AAAA, JJ/MM/AA, JJ.MM.AAAA, JJ-MM-AAAA, AAAA-MM-JJ
// (day and month of one or two digits; blanks at either end ignored), a real calendar day.
// A two-digit year is read as POSIX strptime's %y: 69 to 99 are 1969 to 1999, 00 to 68 are
// 2000 to 2068.
std::optional<Date> parseTypedDate(std::string_view text);

// "15/01/2026": the date as the French write it.
std::string frenchDate(const Date& date);

// Today, in the local calendar.
Date today();

}  // namespace billing::einvoice
