/*
 * Builds the date-stamped base name of a kept PDF and the ISO date written inside it, both from
 * the same date and time helpers.
 */
#include "app/pdf_file_name.h"

namespace billing::app {

namespace {

// Keeps the last two digits: 5 gives "05" and 123 gives "23".
std::string twoDigits(int n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }

// "2026-01-15"
std::string dateText(const platform::DateAndTime& when) {
  std::string text = std::to_string(when.year);
  for (int part : {when.month, when.day}) {
    text += '-';
    text += twoDigits(part);
  }
  return text;
}

// "093005" or "09:30:05"
std::string timeText(const platform::DateAndTime& when, std::string_view separator) {
  std::string text = twoDigits(when.time.hours);
  for (int part : {when.time.minutes, when.time.seconds}) {
    text += separator;
    text += twoDigits(part);
  }
  return text;
}

}  // namespace

// The stamp must stay 17 characters long for a four-digit year, because pdf_copy.cpp cuts names at
// that length to find the kind and reference.
std::string pdfBaseName(const platform::DateAndTime& when, std::string_view kind,
                        std::string_view reference) {
  std::string name = dateText(when);
  name += '_';
  name += timeText(when, "");
  name += '_';
  name += kind;
  if (!reference.empty()) {
    name += '_';
    name += reference;
  }
  return name;
}

std::string isoDateTime(const platform::DateAndTime& when) {
  std::string text = dateText(when);
  text += 'T';
  text += timeText(when, ":");
  return text;
}

}  // namespace billing::app
