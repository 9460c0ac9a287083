/*
 * Draws the invoice as a PDF page, then hands that page, the XML and the document's details to
 * assemblePdfA3; the page-alone variant stops after the drawing. Each call builds its own
 * PageFonts.
 */
#include "facturx_pdf/facturx_file.h"

#include "facturx_pdf/french_numbers.h"
#include "facturx_pdf/invoice_page.h"
#include "facturx_pdf/pdfa_file.h"

namespace billing::facturx_pdf {

std::string facturXFile(const einvoice::EInvoice& invoice, std::string_view xml,
                        const PdfDate& created) {
  const PageFonts fonts;
  DocumentInfo info;
  info.title = "Facture " + invoice.number;
  info.author = invoice.seller.name;
  info.subject = "Facture " + invoice.number + " du " + frenchDate(invoice.issueDate) + " à " +
                 invoice.buyer.name;
  info.created = created;
  return assemblePdfA3(invoicePagePdf(invoice, fonts), xml, info);
}

std::string invoicePageFile(const einvoice::EInvoice& invoice) {
  const PageFonts fonts;
  return invoicePagePdf(invoice, fonts);
}

}  // namespace billing::facturx_pdf
