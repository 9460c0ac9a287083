// Arbitrary bytes as a printer file, drawn as PDF pages the way prn2pdf does: the printed pages
// keep to 80 columns and to the page length, and the PDF is complete.
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "pdf/printed_page.h"
#include "pdf/printed_pdf.h"

using namespace billing;

namespace fuzzing {

void printerPdfInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The first byte chooses the paper: one sheet, or continuous paper of 1 to 127 lines a page.
  pdf::PdfOptions options;
  options.onePage = (data[0] & 0x80) != 0;
  options.linesPerPage = 1 + (data[0] & 0x7F);
  options.creationDate = "2026-01-15T10:00:00";
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto pages =
      pdf::printStream(bytes, options.onePage ? pdf::PaperFeed{0, false}
                                              : pdf::PaperFeed{options.linesPerPage, true});
  require(!pages.empty(), "no page at all");
  if (options.onePage) require(pages.size() == 1, "one sheet printed on several pages");
  for (const pdf::PrintedPage& page : pages) {
    require(options.onePage || int(page.lines.size()) <= options.linesPerPage,
            "a page longer than the paper");
    for (const pdf::PrintedLine& line : page.lines)
      require(line.size() <= pdf::kPrinterColumns, "a line wider than 80 columns");
  }

  // Past the limits the document is refused, and only then.
  const bool tooLong =
      pages.size() > std::size_t{pdf::kMostPages} ||
      (options.onePage && pages.front().lines.size() > std::size_t{pdf::kMostLinesOnOnePage});
  std::string pdf;
  try {
    pdf = pdf::printerBytesToPdf(bytes, options);
  } catch (const pdf::DocumentTooLong&) {
    require(tooLong, "a document within the limits refused as too long");
    return;
  }
  require(!tooLong, "a document past the limits drawn");
  require(pdf.starts_with("%PDF-"), "the PDF has no header");
  require(pdf.find("%%EOF", pdf.size() > 16 ? pdf.size() - 16 : 0) != std::string::npos,
          "the PDF is not complete");
}

}  // namespace fuzzing
