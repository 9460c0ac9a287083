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
void afterDocumentKept(Session& session, const Document& document, const std::string& pdfPath);

}  // namespace billing::app
