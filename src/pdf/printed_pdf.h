// A printer byte stream as a PDF: real text in DejaVu Sans Mono (embedded, subset, with its
// Unicode mapping, so the text can be searched and copied), title mode in bold, one A4 page per
// page of continuous paper or the whole document scaled onto one sheet.
#pragma once

#include <string>
#include <string_view>

#include "pdf/pdf_error.h"

namespace billing::pdf {

// The length of an A4 sheet at 6 lines per inch.
inline constexpr int kA4LinesAt6Lpi = 70;

struct PdfOptions {
  std::string title;                  // UTF-8, the document's title in its properties
  std::string creationDate;           // "AAAA-MM-JJTHH:MM:SS"; empty: the time of the rendering
  bool onePage = false;               // the whole document on one page, scaled to fit
  int linesPerPage = kA4LinesAt6Lpi;  // continuous paper: a new page every so many lines
};

// The PDF file's bytes; the creator in its properties is billing. Throws FontMissing or
// PdfError (French messages).
std::string printerBytesToPdf(std::string_view bytes, const PdfOptions& options);

}  // namespace billing::pdf
