// The way every printed document goes: to the printer, then its PDF copy, then the steps that
// follow a printed document. A print item builds its document (app/print_actions) and hands it
// to deliverDocument; nothing else sends to the printer.
#pragma once

#include <string>

#include "app/document.h"
#include "app/session.h"

namespace billing::app {

// Sends the document to the session's printer (printing::sendDocument), keeps its PDF copy
// (keepPdfCopy), then runs afterDocumentKept. A printer or PDF failure throws io::StopError and
// nothing after it runs.
void deliverDocument(Session& session, const Document& document);

// What follows once the document has reached the printer and its PDF copy is kept: `pdfPath` is
// that copy's path, empty when the folder keeps none. Each step here that fails tells the user
// in a box (screen::showMessageBox) and returns to the menu: the document is printed by then.
// A printed invoice is issued as an e-invoice when the folder holds efacture.conf
// (app/einvoice_issue); a failure there is a box, the print and its PDF copy untouched.
// Then the document goes to the printing service's printer (sendToPrinterService): the
// invoice's Factur-X page when it was issued, else the PDF copy.
// What was done is left in session.confirmation for the menu to show (confirmationText).
void afterDocumentKept(Session& session, const Document& document, const std::string& pdfPath);

// The confirmation of an issued e-invoice (its Factur-X page) and of a document sent to the
// printing service (the destination as impression.conf names it), code page 437; empty when
// neither happened, as in a folder without efacture.conf and impression.conf.
std::string confirmationText(const std::string& issuedPage, const std::string& sentTo);

}  // namespace billing::app
