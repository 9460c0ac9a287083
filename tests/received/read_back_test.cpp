// Every e-invoice this program issues, read back by the reader of received invoices, gives the
// figures and texts it was issued with: the golden, edge and random invoices of the e-invoice
// tests, through the CII XML and through the Factur-X PDF that carries it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "einvoice/cii_writer.h"
#include "einvoice/correction_cases.h"
#include "einvoice/invoice_cases.h"
#include "facturx_pdf/facturx_file.h"
#include "received/issued_model.h"
#include "received/reading.h"

using namespace billing;

namespace {

std::string partyText(const einvoice::Party& p) {
  std::string text = p.name + "|" + p.postcode + "|" + p.town + "|" + p.countryCode + "|" +
                     p.siren + "|" + p.vatId + "|" + p.taxRegistration + "|" +
                     p.electronicAddress.scheme + ":" +
                     p.electronicAddress.value + "|" + p.phone;
  for (const std::string& line : p.addressLines) text += "|" + line;
  return text;
}

// Everything the XML carries of the model, one line a field, so a difference names itself.
std::string modelText(const einvoice::EInvoice& e) {
  std::string text = "number " + e.number + "\ntype " + e.typeCode + "\nissued " +
                     einvoice::dateText(e.issueDate) + "\ndue " +
                     (e.hasDueDate ? einvoice::dateText(e.dueDate) : "-") + "\nprocess " +
                     e.processCode + "\ncurrency " + e.currency + "\nseller " +
                     partyText(e.seller) + "\nbuyer " + partyText(e.buyer) + "\nreference " +
                     e.quoteReference + "\n";
  for (const einvoice::Line& l : e.lines)
    text += "line " + l.id + "|" + l.description + "|" + einvoice::decimalText(l.quantity) + " " +
            l.unitCode + "|" + einvoice::decimalText(l.netPrice) + "|" +
            einvoice::amountText(l.amount) + "|" + l.vatCategory + " " +
            einvoice::decimalText(l.vatRate) + "\n";
  for (const einvoice::VatBreakdown& v : e.vat)
    text += "vat " + v.category + " " + einvoice::decimalText(v.rate) + "|" +
            einvoice::amountText(v.basis) + "|" + einvoice::amountText(v.tax) + "\n";
  const einvoice::DocumentTotals& t = e.totals;
  text += "totals " + einvoice::amountText(t.lineTotal) + "|" + einvoice::amountText(t.taxBasis) +
          "|" + einvoice::amountText(t.tax) + "|" + einvoice::amountText(t.grandTotal) + "|" +
          einvoice::amountText(t.prepaid) + "|" + einvoice::amountText(t.duePayable) + "\n";
  for (const einvoice::PrecedingInvoice& p : e.precedingInvoices)
    text += "preceding " + p.number + " " + einvoice::dateText(p.issueDate) + "\n";
  for (const einvoice::Note& n : e.notes) text += "note " + n.subjectCode + " " + n.text + "\n";
  text += "payment " + e.payment.typeCode + "|" + e.payment.iban + "|" + e.payment.bic + "\nterms " +
          e.paymentTerms + "\n";
  return text;
}

void expectReadBack(const std::string& name, const einvoice::EInvoice& issued,
                    std::string_view bytes) {
  SCOPED_TRACE(name);
  const received::Reading reading = received::readInvoice(bytes);
  ASSERT_TRUE(reading.read) << reading.failure;
  EXPECT_TRUE(reading.invoice.readingProblems.empty()) << reading.invoice.readingProblems.front();
  EXPECT_EQ(modelText(received::toIssuedModel(reading.invoice)), modelText(issued));
  // The seller's legal form and register line travel together in one element.
  std::string legal = issued.seller.legalForm;
  if (!issued.seller.tradeRegister.empty())
    legal += (legal.empty() ? "" : " - ") + issued.seller.tradeRegister;
  EXPECT_EQ(reading.invoice.seller.legalForm, legal);
}

TEST(ReadBack, EveryIssuedXmlGivesItsFigures) {
  std::vector<einvoicesamples::NamedInvoice> invoices = einvoicesamples::goldenInvoices();
  for (auto& c : einvoicesamples::edgeInvoices()) invoices.push_back(c);
  for (auto& c : einvoicesamples::randomInvoices(300)) invoices.push_back(c);
  for (const auto& [name, invoice] : invoices) {
    const einvoice::EInvoice e = einvoicesamples::builtFrom(invoice);
    expectReadBack(name, e, einvoice::ciiXml(e));
  }
  for (const auto& [name, document] : einvoicesamples::correctionDocuments())
    expectReadBack(name, document, einvoice::ciiXml(document));
}

TEST(ReadBack, TheFacturXFileGivesTheInvoiceItCarries) {
  for (const auto& [name, invoice] : einvoicesamples::goldenInvoices()) {
    const einvoice::EInvoice e = einvoicesamples::builtFrom(invoice);
    const std::string pdf =
        facturx_pdf::facturXFile(e, einvoice::ciiXml(e), facturx_pdf::PdfDate{});
    expectReadBack(name, e, pdf);
    EXPECT_EQ(received::readInvoice(pdf).attachment, "factur-x.xml");
  }
}

// A figure of 18 digits (which the reader accepts) has no cents that fit the issued model: it
// is held at the largest, never wrapped.
TEST(ReadBack, AFigureBeyondCentsIsHeldNotWrapped) {
  received::ReceivedInvoice invoice;
  invoice.totals.grandTotal = {"999999999999999999", received::parseDecimal("999999999999999999")};
  invoice.totals.duePayable = {"-999999999999999999", received::parseDecimal("-999999999999999999")};
  const einvoice::EInvoice model = received::toIssuedModel(invoice);
  EXPECT_EQ(model.totals.grandTotal.cents, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(model.totals.duePayable.cents, std::numeric_limits<std::int64_t>::min());
}

}  // namespace
