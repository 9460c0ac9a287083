#include "app/document_delivery.h"

#include "app/pdf_copy.h"
#include "app/printer_service.h"
#include "printing/printer_output.h"

namespace billing::app {

void deliverDocument(Session& session, const Document& document) {
  printing::sendDocument(session.printer, document.bytes);
  const std::string pdfPath = keepPdfCopy(session.terminal, document);
  afterDocumentKept(session, document, pdfPath);
}

void afterDocumentKept(Session& session, const Document& document, const std::string& pdfPath) {
  // Last, on the document's printer PDF: the invoice's Factur-X page when one is issued above.
  sendToPrinterService(session, document, pdfPath);
}

}  // namespace billing::app
