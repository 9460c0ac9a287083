/*
 * Turns the text of XML elements into numbers and dates, and adds a French sentence to the
 * invoice's reading problems when a text does not parse. A missing element gives a blank result
 * and no problem, while an element that is there but empty gets a single space as its text, which
 * keeps the two cases apart. The CII and UBL date readers share one calendar check and differ in
 * where the digits stand.
 */
#include "received/field_reading.h"

#include <utility>

namespace billing::received {
namespace {

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12 here, or the index leaves the table; calendarDay tests it first and
  // its && chain stops before this call.
  return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// The digits at [at, at + count) as a number, -1 when one is not a digit.
int digitsAt(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // A text that ends too early gives -1 too, so callers need not check its length.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "le total TTC" as the start of a sentence.
std::string capitalised(std::string_view what) {
  std::string s(what);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

std::string quoted(std::string_view text) { return "« " + std::string(text) + " »"; }

void FieldReader::problem(std::string sentence) {
  invoice_.readingProblems.push_back(std::move(sentence));
}

FileNumber FieldReader::number(const xmlNode* node, std::string_view what) {
  FileNumber n;
  if (node == nullptr) return n;
  n.text = text(node);
  if (n.text.empty()) {
    n.text = " ";  // present, but empty
    problem(capitalised(what) + " est vide.");
    return n;
  }
  n.value = parseDecimal(n.text);
  if (!n.value) problem(capitalised(what) + ", " + quoted(n.text) + ", n'est pas un nombre.");
  return n;
}

FileDate FieldReader::calendarDay(std::string value, int yearAt, int monthAt, int dayAt,
                                  std::size_t length, std::string_view what) {
  FileDate date;
  date.text = std::move(value);
  // For "20260230" the positions 0, 4 and 6 give 2026, 2 and 30; February 2026 has 28 days, so the
  // date is refused.
  date.year = digitsAt(date.text, static_cast<std::size_t>(yearAt), 4);
  date.month = digitsAt(date.text, static_cast<std::size_t>(monthAt), 2);
  date.day = digitsAt(date.text, static_cast<std::size_t>(dayAt), 2);
  date.valid = date.text.size() == length && date.year >= 1 && date.month >= 1 &&
               date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
  if (!date.valid) problem("La " + std::string(what) + ", " + quoted(date.text) +
                           ", n'est pas une date.");
  return date;
}

FileDate FieldReader::ciiDate(const xmlNode* node, std::string_view what) {
  const xmlNode* string = child(node, "DateTimeString");
  if (string == nullptr) string = child(node, "DateString");
  if (string == nullptr) return {};
  std::string value = text(string);
  if (value.empty()) value = " ";
  const std::string format = attribute(string, "format");
  // A missing format attribute counts as 102. For another format the digits are not read, so this
  // is the one problem noted.
  if (!format.empty() && format != "102") {
    FileDate date;
    date.text = value;
    problem("La " + std::string(what) + " est écrite au format " + quoted(format) +
            " ; une facture électronique l'écrit au format 102 (AAAAMMJJ).");
    return date;
  }
  return calendarDay(value, 0, 4, 6, 8, what);
}

FileDate FieldReader::ublDate(const xmlNode* node, std::string_view what) {
  if (node == nullptr) return {};
  std::string value = text(node);
  if (value.empty()) value = " ";
  FileDate date = calendarDay(value, 0, 5, 8, 10, what);
  // calendarDay does not look at the separators: "2026/01/15" passes it and is caught here. A
  // valid date has exactly 10 characters, so indexes 4 and 7 exist.
  if (date.valid && (date.text[4] != '-' || date.text[7] != '-')) {
    date.valid = false;
    problem("La " + std::string(what) + ", " + quoted(date.text) + ", n'est pas une date.");
  }
  return date;
}

}  // namespace billing::received
