// What the Factur-X file says about itself: the same in the information dictionary and in the
// XMP metadata, as PDF/A asks.
#pragma once

#include <string>

#include "facturx_pdf/pdf_date.h"

namespace billing::facturx_pdf {

struct DocumentInfo {
  std::string title;    // UTF-8, "Facture F-0042"
  std::string author;   // UTF-8, the seller
  std::string subject;  // UTF-8
  std::string creator = "facturx";
  std::string producer = "facturx (cairo, qpdf)";
  PdfDate created;  // also the modification date of the file and of the attached invoice
};

}  // namespace billing::facturx_pdf
