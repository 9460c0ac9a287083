// The invoice page of a Factur-X file: one A4 page drawn with cairo from the e-invoice, every
// figure written from the same value the XML carries. The seller's and buyer's blocks, the
// title and references, the table of lines (descriptions wrapped, never cut), VAT per rate,
// totals, the credit note and the cash discount, the payment means, the mandatory mentions and
// the letterhead's advertising line.
#pragma once

#include <string>

#include "einvoice/einvoice.h"
#include "facturx_pdf/page_painter.h"

namespace billing::facturx_pdf {

// The page as a one-page PDF (cairo's output, before the PDF/A-3 assembly). Everything fits
// one page: when the texts are too long for the usual sizes, the whole page is drawn smaller,
// down to a size still read; texts that do not fit even then are refused (PageTooLong), never
// cut. Throws FacturXError when cairo fails.
std::string invoicePagePdf(const einvoice::EInvoice& invoice, const PageFonts& fonts);

// The scale the page is drawn at (1 for an ordinary invoice), for the tests; 0 when it does not
// fit at any.
double invoicePageScale(const einvoice::EInvoice& invoice, const PageFonts& fonts);

}  // namespace billing::facturx_pdf
