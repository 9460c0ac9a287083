// A printer byte stream as a PDF: real text in DejaVu Sans Mono (embedded, subset, with its
// Unicode mapping, so the text can be searched and copied), title mode in bold, one A4 page per
// page of continuous paper or the whole document scaled onto one sheet.
#pragma once

#include <functional>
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

// Far more than any printer file holds, so that a stream of form feeds or lines cannot make a
// PDF without end: more pages, or more lines on the one page of onePage, are refused
// (DocumentTooLong).
inline constexpr int kMostPages = 100000;
inline constexpr int kMostLinesOnOnePage = 2000;

// Where the PDF's bytes go as they are made: false when they could not be taken (the PDF is
// then abandoned with PdfError).
using PdfSink = std::function<bool(std::string_view bytes)>;
// Where the printer bytes come from, a piece at a time: an empty piece ends them.
using PrinterSource = std::function<std::string_view()>;

// Draws the printer bytes as a PDF, one page at a time: a page is written out before the next
// is drawn, so memory does not grow with the number of pages. The creator in its properties is
// billing. Throws FontMissing, DocumentTooLong or PdfError (French messages).
void writePrinterPdf(const PrinterSource& source, const PdfOptions& options, const PdfSink& sink);

// The PDF file's bytes, in memory.
std::string printerBytesToPdf(std::string_view bytes, const PdfOptions& options);

}  // namespace billing::pdf
