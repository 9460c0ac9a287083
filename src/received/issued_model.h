// A read invoice in the model of the invoices this program issues (einvoice::EInvoice), which
// the Factur-X page draws: for an issued invoice read back from the register, and for the page
// of a received XML that came without one.
#pragma once

#include "einvoice/einvoice.h"
#include "received/received_invoice.h"

namespace billing::received {

// Every figure the model has a place for, as the file states it (amounts rounded to cents,
// quantities, prices and rates to 6 decimals where a file writes more); absent figures are 0,
// an invalid date stays 0/0/0. Allowances and charges, which the model has no place for, are
// added to the notes in words.
einvoice::EInvoice toIssuedModel(const ReceivedInvoice& invoice);

// The model the Factur-X page draws for a received invoice: toIssuedModel, with each document
// allowance (a negative row) and charge as a row of the table of lines, so that the rows add up
// to the total excluding VAT as on the invoice.
einvoice::EInvoice toPageModel(const ReceivedInvoice& invoice);

// The SIREN of a party: its legal identifier under scheme 0002, or a French party's 9-digit
// legal identifier without a scheme; "" when none.
std::string sirenOf(const Party& party);

}  // namespace billing::received
