/*
 * Validates typed identifiers and dates with pure text and integer arithmetic, using no tables of
 * existing companies or banks: a pass means well formed, not that the thing exists. The identifier
 * checks expect text already stripped of blanks, which withoutBlanks does; only parseTypedDate
 * trims for itself. The French VAT check builds on the SIREN check and then recomputes the whole
 * number to compare it.
 */
#include "einvoice/checks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "einvoice/problems.h"

namespace billing::einvoice {
namespace {

// These tests cover ASCII only and ignore the locale, so the bytes of an accented UTF-8 letter
// fail them.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAlnum(char c) { return isDigit(c) || isUpper(c) || (c >= 'a' && c <= 'z'); }

bool allDigits(std::string_view text) {
  for (char c : text)
    if (!isDigit(c)) return false;
  // Empty text is refused, though the loop finds no fault in it.
  return !text.empty();
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must already be 1 to 12; checkedDate tests that first in
  // its condition.
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// A run of one to `most` digits at `pos`, read into `value`; advances `pos`.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t least, std::size_t most,
                int& value, std::size_t& length) {
  const std::size_t start = pos;
  value = 0;
  // Stops after `most` digits even if more follow, which bounds the value and leaves the extra
  // digit at `pos`, where the caller's separator or end test refuses it. `value` is overwritten
  // even when the result is false.
  while (pos < text.size() && isDigit(text[pos]) && pos - start < most) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  length = pos - start;
  return length >= least;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<Date> checkedDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
  return Date{year, month, day};
}

}  // namespace

std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

bool isValidSiren(std::string_view siren) {
  if (siren.size() != 9 || !allDigits(siren)) return false;
  int sum = 0;
  for (std::size_t i = 0; i < siren.size(); ++i) {
    int digit = siren[i] - '0';
    // From the right, every second digit is doubled: positions 2, 4, 6, 8 from the left.
    if (i % 2 == 1) {
      digit *= 2;
      // Subtracting 9 adds the two digits of the doubled number: 16 gives 7. For 123456782 the
      // terms are 1+4+3+8+5+3+7+7+2 = 40, so it passes.
      if (digit > 9) digit -= 9;
    }
    sum += digit;
  }
  return sum % 10 == 0;
}

// Does not check its argument, which must be digits only. For 123456782 the remainder by 97 is 32,
// 12 + 96 = 108 leaves 11, and the result is FR11123456782.
std::string frenchVatId(std::string_view siren) {
  long long number = 0;
  for (char c : siren) number = number * 10 + (c - '0');
  const int key = static_cast<int>((12 + 3 * (number % 97)) % 97);
  char text[8];
  std::snprintf(text, sizeof text, "%02d", key);
  return "FR" + std::string(text) + std::string(siren);
}

bool isValidVatId(std::string_view vatId) {
  if (vatId.size() < 4 || !isUpper(vatId[0]) || !isUpper(vatId[1])) return false;
  if (vatId.substr(0, 2) == "FR") {
    // The key is two digits for a SIREN-based number (letters mark another scheme, refused).
    if (vatId.size() != 13) return false;
    const std::string_view siren = vatId.substr(4);
    // The SIREN is validated before frenchVatId runs, so that only digits reach its arithmetic.
    return allDigits(vatId.substr(2, 2)) && isValidSiren(siren) && frenchVatId(siren) == vatId;
  }
  if (vatId.size() > 15) return false;
  for (char c : vatId.substr(2))
    if (!isAlnum(c)) return false;
  return true;
}

bool isValidIban(std::string_view iban) {
  if (iban.size() < 15 || iban.size() > 34) return false;
  if (!isUpper(iban[0]) || !isUpper(iban[1]) || !isDigit(iban[2]) || !isDigit(iban[3]))
    return false;
  // The first four characters move to the end; each letter counts as two digits (A = 10).
  int remainder = 0;
  // Reads from the fifth character and wraps round to the first four, which avoids building a
  // rearranged copy. Reducing at each step keeps the value below 10000, where the full number
  // would overflow any integer type.
  for (std::size_t n = 0; n < iban.size(); ++n) {
    const char c = iban[(n + 4) % iban.size()];
    if (isDigit(c)) {
      remainder = (remainder * 10 + (c - '0')) % 97;
    } else if (isUpper(c)) {
      remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
    } else {
      return false;
    }
  }
  return remainder == 1;
}

bool isValidBic(std::string_view bic) {
  if (bic.size() != 8 && bic.size() != 11) return false;
  for (std::size_t i = 0; i < bic.size(); ++i) {
    const bool ok = i < 6 ? isUpper(bic[i]) : (isUpper(bic[i]) || isDigit(bic[i]));
    if (!ok) return false;
  }
  return true;
}

std::optional<ProblemKind> documentNumberFault(std::string_view number) {
  constexpr std::size_t kLongestNumber = 35;
  const auto allowed = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           c == '+' || c == '-' || c == '_' || c == '/';
  };
  // Must come first: both tests below are vacuously true for empty text, which would be reported
  // as a number without a letter or digit.
  if (number.empty()) return ProblemKind::EmptyField;
  if (number.size() > kLongestNumber || !std::all_of(number.begin(), number.end(), allowed))
    return ProblemKind::BadInvoiceNumber;
  if (std::none_of(number.begin(), number.end(),
                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return ProblemKind::NumberWithoutLetterOrDigit;
  return std::nullopt;
}

std::optional<Date> parseTypedDate(std::string_view typed) {
  const std::string_view text = trimmed(typed);
  std::size_t pos = 0;
  int first = 0;
  std::size_t firstLength = 0;
  // Up to four digits are read before knowing what they are: four mean a year, one or two a day,
  // three are refused further down.
  if (!readNumber(text, pos, 1, 4, first, firstLength) || pos >= text.size()) return std::nullopt;
  const char separator = text[pos++];
  if (separator != '/' && separator != '.' && separator != '-') return std::nullopt;
  if (firstLength == 4) {
    // AAAA-MM-JJ, the only form that starts with the year.
    int month = 0, day = 0;
    std::size_t length = 0;
    if (separator != '-' || !readNumber(text, pos, 1, 2, month, length) || pos >= text.size() ||
        text[pos++] != '-' || !readNumber(text, pos, 1, 2, day, length) || pos != text.size())
      return std::nullopt;
    return checkedDate(first, month, day);
  }
  if (firstLength > 2) return std::nullopt;
  int month = 0, year = 0;
  std::size_t length = 0;
  // The position is tested before each read of text[pos++], so a cut-off date such as "15/01" is
  // refused without reading past the end. Both separators must match, and nothing may follow the
  // year.
  if (!readNumber(text, pos, 1, 2, month, length) || pos >= text.size() ||
      text[pos++] != separator || !readNumber(text, pos, 2, 4, year, length) || pos != text.size())
    return std::nullopt;
  if (length == 2) {
    // Two-digit years only in the slashed form, as typed on the printed invoice (JJ/MM/AA).
    if (separator != '/') return std::nullopt;
    year += year >= 69 ? 1900 : 2000;
  } else if (length != 4) {
    return std::nullopt;
  }
  return checkedDate(year, month, first);
}

Date today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string frenchDate(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

}  // namespace billing::einvoice
