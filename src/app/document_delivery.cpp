#include "app/document_delivery.h"

#include "app/einvoice_issue.h"
#include "app/pdf_copy.h"
#include "app/pdf_file_name.h"
#include "printing/printer_output.h"
#include "screen/message_box.h"

namespace billing::app {

void deliverDocument(Session& session, const Document& document) {
  printing::sendDocument(session.printer, document.bytes);
  const std::string pdfPath = keepPdfCopy(session.terminal, document);
  afterDocumentKept(session, document, pdfPath);
}

void afterDocumentKept(Session& session, const Document& document, const std::string&) {
  // A printed invoice is also issued as an e-invoice where the folder is set up for them.
  if (document.label.kind != kInvoiceKind) return;
  if (const std::string why = issuePrintedInvoice(); !why.empty())
    screen::showMessageBox(session.terminal, why);
}

}  // namespace billing::app
