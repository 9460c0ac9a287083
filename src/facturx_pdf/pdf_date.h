// A moment of the document's life written the two ways a PDF/A file needs: the PDF date of the
// information dictionary and the embedded file, and the XMP date of the metadata. Both forms
// of one moment must agree, so both are made from the same fields.
#pragma once

#include <ctime>
#include <string>

namespace billing::facturx_pdf {

struct PdfDate {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int utcOffsetMinutes = 0;  // local time minus UTC
};

// The local time of `t`, with its offset from UTC.
PdfDate localDate(std::time_t t);

std::string pdfForm(const PdfDate& d);  // D:20260115100000+01'00'
std::string xmpForm(const PdfDate& d);  // 2026-01-15T10:00:00+01:00

}  // namespace billing::facturx_pdf
