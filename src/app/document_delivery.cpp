#include "app/document_delivery.h"

#include "app/pdf_copy.h"
#include "printing/printer_output.h"

namespace billing::app {

void deliverDocument(Session& session, const Document& document) {
  printing::sendDocument(session.printer, document.bytes);
  const std::string pdfPath = keepPdfCopy(session.terminal, document);
  afterDocumentKept(session, document, pdfPath);
}

void afterDocumentKept(Session&, const Document&, const std::string&) {}

}  // namespace billing::app
