// The Factur-X file: the page drawn by cairo made a PDF/A-3 (conformance B) document that
// carries the invoice's XML as factur-x.xml. The structure is edited with qpdf.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "facturx_pdf/document_info.h"

namespace billing::facturx_pdf {

// Why a Factur-X file could not be made; the message is French, for the user.
struct FacturXError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The invoice's own texts are too long for its page, even drawn at the smallest size: a fault
// of the data (only an edited data file holds such texts), not of the system.
struct PageTooLong : FacturXError {
  using FacturXError::FacturXError;
};

// Adds to the page PDF: the information dictionary and its XMP twin, the sRGB output intent,
// the XML as an associated file (catalog /AF, /Names /EmbeddedFiles), a document ID derived
// from the content; writes PDF 1.7. The same arguments give the same bytes. Throws
// FacturXError (or std::bad_alloc).
std::string assemblePdfA3(std::string_view pagePdf, std::string_view xml, const DocumentInfo& info);

}  // namespace billing::facturx_pdf
