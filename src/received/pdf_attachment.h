// The e-invoice a PDF carries: the attached file factur-x.xml (zugferd-invoice.xml,
// xrechnung.xml), found through the catalog's associated files (/AF) or its embedded files
// name tree, its bytes decoded with a bound on their size whatever the file claims.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace billing::received {

// Far beyond any invoice's XML (the largest of the published samples is 1.3 MB).
inline constexpr std::size_t kMaxInvoiceXmlBytes = 16u << 20;

struct PdfAttachment {
  std::string name;      // as the PDF names it: "factur-x.xml"
  std::string xml;       // the decoded bytes
  std::string failure;   // why there is none: a French sentence part
};

bool looksLikePdf(std::string_view bytes);
PdfAttachment invoiceAttachment(std::string_view pdf);

}  // namespace billing::received
