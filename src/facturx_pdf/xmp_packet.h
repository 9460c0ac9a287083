// The XMP metadata packet of a Factur-X file: PDF/A-3 identification (part 3, conformance B),
// the document's title, author, tool and dates, and the Factur-X properties with the PDF/A
// extension schema that declares them.
#pragma once

#include <string>

#include "facturx_pdf/document_info.h"

namespace billing::facturx_pdf {

inline constexpr const char* kFacturXFileName = "factur-x.xml";

std::string xmpPacket(const DocumentInfo& info);

// Text made safe inside an XML element: & < > escaped, and characters XML 1.0 forbids
// (control characters) dropped.
std::string xmlText(const std::string& utf8);

}  // namespace billing::facturx_pdf
