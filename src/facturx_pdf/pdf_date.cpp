/*
 * Breaks a moment into local calendar fields and an offset from UTC, then prints those fields as a
 * PDF date or an XMP date.
 */
#include "facturx_pdf/pdf_date.h"

#include <cstdio>
#include <cstdlib>

namespace billing::facturx_pdf {

namespace {

// "+01" and "00" of an offset, the sign kept for an offset of less than an hour.
struct Offset {
  char sign;
  int hours, minutes;
};

// Division alone would lose the sign under an hour: -30 gives '-', 0 and 30; -210 gives '-', 3 and
// 30.
Offset offsetOf(int minutes) {
  return Offset{minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60};
}

}  // namespace

PdfDate localDate(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0, and its offset is in seconds: 3600 becomes 60
  // minutes.
  return PdfDate{
      local.tm_year + 1900, local.tm_mon + 1,         local.tm_mday, local.tm_hour, local.tm_min,
      local.tm_sec,         int(local.tm_gmtoff / 60)};
}

std::string pdfForm(const PdfDate& d) {
  const Offset o = offsetOf(d.utcOffsetMinutes);
  char text[40];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d%c%02d'%02d'", d.year, d.month, d.day,
                d.hour, d.minute, d.second, o.sign, o.hours, o.minutes);
  return text;
}

std::string xmpForm(const PdfDate& d) {
  const Offset o = offsetOf(d.utcOffsetMinutes);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", d.year, d.month,
                d.day, d.hour, d.minute, d.second, o.sign, o.hours, o.minutes);
  return text;
}

}  // namespace billing::facturx_pdf
