// The handlers of facturx's rows on the books (operations.cpp): each reads the working folder's
// books, takes its values from the command line and runs its operation (books_operations.h).
#pragma once

#include "facturx/operation.h"

namespace billing::facturx {

Outcome runRecordPayment(const Request& request);   // --encaisser
Outcome runRecordReversal(const Request& request);  // --annuler-encaissement
Outcome runDocumentState(const Request& request);   // --etat
Outcome runUnpaidList(const Request& request);      // --impayes
Outcome runReceipts(const Request& request);        // --recettes
Outcome runVat(const Request& request);             // --tva
Outcome runAccountingFile(const Request& request);  // --fec
Outcome runReminder(const Request& request);        // --relance

}  // namespace billing::facturx
