// A printed document also on paper, through the printing service, when the working folder's
// impression.conf names a printer: its printer PDF (the invoice's Factur-X page when one was
// issued, else the PDF copy; made from the printer bytes when the folder keeps no copy) sent by
// prn2pdf --imprimer, a child, so that billing itself never maps libcups. A printer that refuses
// or cannot be reached, or a setting that cannot be used, is one French sentence in a box; after
// a key the menu comes back, and the document stays in lpt1.prn and its PDF.
#pragma once

#include <string>

#include "app/document.h"
#include "app/pdf_copy.h"
#include "app/session.h"

namespace billing::app {

// `printerPdf` is a finished PDF of the document, or empty when there is none.
void sendToPrinterService(Session& session, const Document& document, const std::string& printerPdf,
                          const std::string& converter = converterBesideProgram());

}  // namespace billing::app
