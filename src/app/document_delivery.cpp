#include "app/document_delivery.h"

#include "app/einvoice_issue.h"
#include "app/pdf_copy.h"
#include "app/pdf_file_name.h"
#include "app/printer_service.h"
#include "printing/printer_output.h"
#include "contracts/billing_print.h"
#include "platform/terminal/cp437.h"
#include "screen/message_box.h"

namespace billing::app {

void deliverDocument(Session& session, const Document& document) {
  printing::sendDocument(session.printer, document.bytes);
  const std::string pdfPath = keepPdfCopy(session.terminal, document);
  afterDocumentKept(session, document, pdfPath);
}

void afterDocumentKept(Session& session, const Document& document, const std::string& pdfPath) {
  // A printed invoice is also issued as an e-invoice where the folder is set up for them; its
  // Factur-X page is then what the printer gets.
  std::string issuedPage;
  if (document.label.kind == kInvoiceKind) {
    if (const std::string why = issuePrintedInvoice(issuerBesideProgram(), &issuedPage);
        !why.empty())
      screen::showMessageBox(session.terminal, why);
  }
  // Last, the document's printer PDF to the printing service's printer.
  const std::string sentTo =
      sendToPrinterService(session, document, issuedPage.empty() ? pdfPath : issuedPage);
  session.confirmation = confirmationText(issuedPage, sentTo);
}

std::string confirmationText(const std::string& issuedPage, const std::string& sentTo) {
  const std::string printer =
      sentTo.empty() ? std::string() : contracts::billing_print::printerNamed(sentTo);
  std::string text;
  if (!issuedPage.empty() && !printer.empty())
    text = "Facture émise (" + issuedPage + ") et envoyée à " + printer + ".";
  else if (!issuedPage.empty())
    text = "Facture électronique émise : " + issuedPage + ".";
  else if (!printer.empty())
    text = "Document envoyé à " + printer + ".";
  return platform::utf8ToCp437(text);
}

}  // namespace billing::app
