#include "app/document_delivery.h"

#include "app/einvoice_issue.h"
#include "app/pdf_copy.h"
#include "app/pdf_file_name.h"
#include "app/printer_service.h"
#include "printing/printer_output.h"
#include "screen/message_box.h"

namespace billing::app {

void deliverDocument(Session& session, const Document& document) {
  printing::sendDocument(session.printer, document.bytes);
  const std::string pdfPath = keepPdfCopy(session.terminal, document);
  afterDocumentKept(session, document, pdfPath);
}

void afterDocumentKept(Session& session, const Document& document, const std::string& pdfPath) {
  std::string printerPdf = pdfPath;
  // A printed invoice is also issued as an e-invoice where the folder is set up for them; its
  // Factur-X page is then what the printer gets.
  if (document.label.kind == kInvoiceKind) {
    if (const std::string why = issuePrintedInvoice(issuerBesideProgram(), &printerPdf);
        !why.empty())
      screen::showMessageBox(session.terminal, why);
  }
  // Last, the document's printer PDF to the printing service's printer.
  sendToPrinterService(session, document, printerPdf);
}

}  // namespace billing::app
