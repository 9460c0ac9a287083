// One Factur-X file of an e-invoice: its page drawn and made a PDF/A-3 carrying the given XML
// (the register's XML, so the file inside is byte for byte the one beside it).
#pragma once

#include <string>
#include <string_view>

#include "einvoice/einvoice.h"
#include "facturx_pdf/pdf_date.h"

namespace billing::facturx_pdf {

// Throws FacturXError or pdf::FontMissing (French messages).
std::string facturXFile(const einvoice::EInvoice& invoice, std::string_view xml,
                        const PdfDate& created);

// The invoice's page alone, a plain PDF with no attachment (the page of a received invoice,
// for printing or filing). Throws as facturXFile does.
std::string invoicePageFile(const einvoice::EInvoice& invoice);

}  // namespace billing::facturx_pdf
