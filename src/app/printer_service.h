// A printed document also on paper, through the printing service, when the working folder's
// impression.conf names a printer: its printer PDF (the invoice's Factur-X page when one was
// issued, else the PDF copy) sent by billing-print, a child, so that billing itself never maps
// libcups; made from the printer bytes and sent by prn2pdf --imprimer when the folder keeps no
// copy. A printer that refuses or cannot be reached, or a setting that cannot be used, is one
// French sentence in a box; after a key the menu comes back, and the document stays in lpt1.prn
// and its PDF.
#pragma once

#include <string>

#include "app/document.h"
#include "app/pdf_copy.h"
#include "app/session.h"
#include "contracts/billing_print.h"

namespace billing::app {

// `printerPdf` is a finished PDF of the document, or empty when there is none. Returns the
// destination the document was sent to (as impression.conf names it), empty when it was not.
std::string sendToPrinterService(Session& session, const Document& document, const std::string& printerPdf,
                          const std::string& converter = converterBesideProgram(),
                          const std::string& sender = contracts::billing_print::besideProgram());

}  // namespace billing::app
