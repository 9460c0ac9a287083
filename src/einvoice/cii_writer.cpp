/*
 * Serialises a finished EInvoice as a UN/CEFACT Cross Industry Invoice document, through a thin
 * wrapper over libxml2's text writer. The functions follow the tree of the document: ciiXml opens
 * the root and calls party, line, delivery and settlement, which nest their elements with group.
 * The schema fixes the order of sibling elements, so the order of the calls is part of the format
 * and must not be rearranged. Nothing is computed or validated here: amounts are written as the
 * invoice holds them, and many optional values are left out when empty or zero.
 */
#include "einvoice/cii_writer.h"

#include <libxml/xmlwriter.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace billing::einvoice {
namespace {

constexpr const char* kCannotWrite = "le XML de la facture ne peut pas être écrit (libxml2)";

// The text writer over a memory buffer; every call checked, a failure thrown.
class Writer {
 public:
  // The buffer comes first because the writer is created over it. Each handle goes straight into
  // its unique_ptr, so a throw further down still frees both.
  Writer() : buffer_(xmlBufferCreate(), xmlBufferFree) {
    if (!buffer_) throw XmlWriteError(kCannotWrite);
    writer_.reset(xmlNewTextWriterMemory(buffer_.get(), 0));
    if (!writer_) throw XmlWriteError(kCannotWrite);
    check(xmlTextWriterSetIndent(writer_.get(), 1));
    check(xmlTextWriterSetIndentString(writer_.get(), chars("  ")));
    check(xmlTextWriterStartDocument(writer_.get(), "1.0", "UTF-8", nullptr));
  }

  void start(const char* name) { check(xmlTextWriterStartElement(writer_.get(), chars(name))); }
  void end() { check(xmlTextWriterEndElement(writer_.get())); }
  // Valid only just after start(), before the element has any content. The view is copied because
  // it need not end in a null character, which libxml2 requires.
  void attribute(const char* name, std::string_view value) {
    const std::string text(value);
    check(xmlTextWriterWriteAttribute(writer_.get(), chars(name), chars(text.c_str())));
  }
  // <name>value</name>, the value escaped.
  void element(const char* name, std::string_view value) {
    const std::string text(value);
    check(xmlTextWriterWriteElement(writer_.get(), chars(name), chars(text.c_str())));
  }
  // <name attributeName="attributeValue">value</name>
  void element(const char* name, const char* attributeName, std::string_view attributeValue,
               std::string_view value) {
    // The attribute has to be written before the text, while the start tag is still open.
    start(name);
    attribute(attributeName, attributeValue);
    const std::string text(value);
    check(xmlTextWriterWriteString(writer_.get(), chars(text.c_str())));
    end();
  }

  // To be called once, at the very end: the writer is gone afterwards. The text is copied out by
  // length, because the buffer is freed with this object.
  std::string finish() {
    check(xmlTextWriterEndDocument(writer_.get()));
    writer_.reset();  // flushes into the buffer
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_.get())),
                       static_cast<std::size_t>(xmlBufferLength(buffer_.get())));
  }

 private:
  static const xmlChar* chars(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
  static void check(int result) {
    // The libxml2 calls return a negative number on failure; zero is a success, as the indent
    // settings return it.
    if (result < 0) throw XmlWriteError(kCannotWrite);
  }
  // Declared before writer_ so that it is destroyed after it: freeing the writer flushes what is
  // pending into this buffer.
  std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer_;
  std::unique_ptr<xmlTextWriter, void (*)(xmlTextWriterPtr)> writer_{nullptr, xmlFreeTextWriter};
};

// A group element around what `body` writes.
template <typename Body>
void group(Writer& w, const char* name, Body body) {
  // If the body throws, the element stays open; that does no harm, since the exception also
  // abandons the whole document.
  w.start(name);
  body();
  w.end();
}

void date(Writer& w, const char* name, const Date& value) {
  // The format attribute declares how the text is laid out, so it must change together with
  // dateText.
  group(w, name, [&] { w.element("udt:DateTimeString", "format", "102", dateText(value)); });
}

void id(Writer& w, const char* name, std::string_view value) {
  group(w, name, [&] { w.element("ram:ID", value); });
}

// Shared by the parties and the delivery place. The postcode and town are skipped when empty, but
// the country is written in every case, so callers must have one.
void postalAddress(Writer& w, const std::string& postcode, const std::vector<std::string>& lines,
                   const std::string& town, const std::string& country) {
  group(w, "ram:PostalTradeAddress", [&] {
    if (!postcode.empty()) w.element("ram:PostcodeCode", postcode);
    static constexpr const char* kLines[] = {"ram:LineOne", "ram:LineTwo", "ram:LineThree"};
    // There are three element names for address lines, so a fourth line or later is not written.
    for (std::size_t n = 0; n < lines.size() && n < 3; ++n) w.element(kLines[n], lines[n]);
    if (!town.empty()) w.element("ram:CityName", town);
    w.element("ram:CountryID", country);
  });
}

// Out of the scope of VAT ("O"), a line or a breakdown carries no rate.
bool hasRate(const std::string& category) { return category != "O"; }

// The `seller` flag decides only whether the legal description is written; everything else is the
// same for both parties.
void party(Writer& w, const char* name, const Party& p, bool seller) {
  group(w, name, [&] {
    w.element("ram:Name", p.name);
    if (seller) {
      // BT-33: the legal form and the trade register line, as the letterhead states them.
      std::string legal = p.legalForm;
      // The dash appears only between two parts: "SARL" and "RCS Lyon" give "SARL - RCS Lyon",
      // while either one alone is written as it is.
      if (!p.tradeRegister.empty()) legal += (legal.empty() ? "" : " - ") + p.tradeRegister;
      if (!legal.empty()) w.element("ram:Description", legal);
    }
    if (!p.siren.empty())
      group(w, "ram:SpecifiedLegalOrganization",
            [&] { w.element("ram:ID", "schemeID", "0002", p.siren); });
    if (!p.phone.empty())
      group(w, "ram:DefinedTradeContact", [&] {
        group(w, "ram:TelephoneUniversalCommunication",
              [&] { w.element("ram:CompleteNumber", p.phone); });
      });
    postalAddress(w, p.postcode, p.addressLines, p.town, p.countryCode);
    // Unlike the identifiers around it, the electronic address is written without a test for
    // emptiness, so both its scheme and value must be filled beforehand.
    group(w, "ram:URIUniversalCommunication", [&] {
      w.element("ram:URIID", "schemeID", p.electronicAddress.scheme, p.electronicAddress.value);
    });
    // The VAT number and the other tax registration are told apart by their scheme, each in an
    // element of its own, so a party with both gets two.
    if (!p.vatId.empty())
      group(w, "ram:SpecifiedTaxRegistration",
            [&] { w.element("ram:ID", "schemeID", "VA", p.vatId); });
    if (!p.taxRegistration.empty())
      group(w, "ram:SpecifiedTaxRegistration",
            [&] { w.element("ram:ID", "schemeID", "FC", p.taxRegistration); });
  });
}

// Where the goods go or the work is done (BG-13, BG-15), and when (BT-72).
void delivery(Writer& w, const EInvoice& e) {
  // The outer element is written even when neither a place nor a date is known, and is then empty;
  // the two parts inside are independent of each other.
  group(w, "ram:ApplicableHeaderTradeDelivery", [&] {
    if (e.hasDeliveryPlace) {
      const DeliveryPlace& place = e.deliveryPlace;
      group(w, "ram:ShipToTradeParty", [&] {
        if (!place.name.empty()) w.element("ram:Name", place.name);
        postalAddress(w, place.postcode, place.addressLines, place.town, place.countryCode);
      });
    }
    // Year 0 stands for no delivery date.
    if (e.deliveryDate.year != 0)
      group(w, "ram:ActualDeliverySupplyChainEvent",
            [&] { date(w, "ram:OccurrenceDateTime", e.deliveryDate); });
  });
}

// Price and quantity go through decimalText and the line total through amountText. The total is
// the one stored in the line, not the product of the other two worked out again.
void line(Writer& w, const Line& l) {
  group(w, "ram:IncludedSupplyChainTradeLineItem", [&] {
    group(w, "ram:AssociatedDocumentLineDocument", [&] { w.element("ram:LineID", l.id); });
    group(w, "ram:SpecifiedTradeProduct", [&] { w.element("ram:Name", l.description); });
    group(w, "ram:SpecifiedLineTradeAgreement", [&] {
      group(w, "ram:NetPriceProductTradePrice",
            [&] { w.element("ram:ChargeAmount", decimalText(l.netPrice)); });
    });
    group(w, "ram:SpecifiedLineTradeDelivery", [&] {
      w.element("ram:BilledQuantity", "unitCode", l.unitCode, decimalText(l.quantity));
    });
    group(w, "ram:SpecifiedLineTradeSettlement", [&] {
      group(w, "ram:ApplicableTradeTax", [&] {
        w.element("ram:TypeCode", "VAT");
        w.element("ram:CategoryCode", l.vatCategory);
        if (hasRate(l.vatCategory)) w.element("ram:RateApplicablePercent", decimalText(l.vatRate));
      });
      group(w, "ram:SpecifiedTradeSettlementLineMonetarySummation",
            [&] { w.element("ram:LineTotalAmount", amountText(l.amount)); });
    });
  });
}

void settlement(Writer& w, const EInvoice& e) {
  group(w, "ram:ApplicableHeaderTradeSettlement", [&] {
    w.element("ram:InvoiceCurrencyCode", e.currency);
    // With no type code the whole group is left out. The builder's cheque case has a code but
    // neither IBAN nor BIC, so the group then holds the code alone.
    if (!e.payment.typeCode.empty())
      group(w, "ram:SpecifiedTradeSettlementPaymentMeans", [&] {
        w.element("ram:TypeCode", e.payment.typeCode);
        if (!e.payment.iban.empty())
          group(w, "ram:PayeePartyCreditorFinancialAccount",
                [&] { w.element("ram:IBANID", e.payment.iban); });
        if (!e.payment.bic.empty())
          group(w, "ram:PayeeSpecifiedCreditorFinancialInstitution",
                [&] { w.element("ram:BICID", e.payment.bic); });
      });
    // One element for each entry of the breakdown. The exemption's text and code are tested
    // separately and stand on either side of the basis and category, as the schema orders them.
    for (const VatBreakdown& v : e.vat)
      group(w, "ram:ApplicableTradeTax", [&] {
        w.element("ram:CalculatedAmount", amountText(v.tax));
        w.element("ram:TypeCode", "VAT");
        if (!v.exemption.text.empty()) w.element("ram:ExemptionReason", v.exemption.text);
        w.element("ram:BasisAmount", amountText(v.basis));
        w.element("ram:CategoryCode", v.category);
        if (!v.exemption.code.empty()) w.element("ram:ExemptionReasonCode", v.exemption.code);
        // A choice made for the whole invoice, but the format carries it in each breakdown, so it
        // is repeated.
        if (e.vatOnDebits) w.element("ram:DueDateTypeCode", "5");  // BT-8: the invoice date
        if (hasRate(v.category)) w.element("ram:RateApplicablePercent", decimalText(v.rate));
      });
    // Description and date are independent: the builder's terms may already name the due date in
    // words, and the date element repeats it for software to read.
    group(w, "ram:SpecifiedTradePaymentTerms", [&] {
      if (!e.paymentTerms.empty()) w.element("ram:Description", e.paymentTerms);
      if (e.hasDueDate) date(w, "ram:DueDateDateTime", e.dueDate);
    });
    group(w, "ram:SpecifiedTradeSettlementHeaderMonetarySummation", [&] {
      w.element("ram:LineTotalAmount", amountText(e.totals.lineTotal));
      w.element("ram:TaxBasisTotalAmount", amountText(e.totals.taxBasis));
      // The only total that states its currency; the same code as InvoiceCurrencyCode is used.
      w.element("ram:TaxTotalAmount", "currencyID", e.currency, amountText(e.totals.tax));
      // Rounding and prepayment are left out at zero, while the other totals are written even when
      // they are zero.
      if (e.totals.rounding.cents != 0)
        w.element("ram:RoundingAmount", amountText(e.totals.rounding));
      w.element("ram:GrandTotalAmount", amountText(e.totals.grandTotal));
      if (e.totals.prepaid.cents != 0)
        w.element("ram:TotalPrepaidAmount", amountText(e.totals.prepaid));
      w.element("ram:DuePayableAmount", amountText(e.totals.duePayable));
    });
    for (const PrecedingInvoice& preceding : e.precedingInvoices)
      group(w, "ram:InvoiceReferencedDocument", [&] {
        w.element("ram:IssuerAssignedID", preceding.number);
        group(w, "ram:FormattedIssueDateTime", [&] {
          // Here the date string belongs to the qdt namespace, not udt, which is why the date()
          // helper cannot be used.
          w.element("qdt:DateTimeString", "format", "102", dateText(preceding.issueDate));
        });
      });
  });
}

}  // namespace

// Expects an invoice that the builder returned without problems. Throws XmlWriteError if libxml2
// fails, so a caller gets a complete document or none.
std::string ciiXml(const EInvoice& e) {
  Writer w;
  w.start("rsm:CrossIndustryInvoice");
  // The namespace declarations are attributes of the root and must come before its first child.
  // The prefixes in the element names are plain text, so they have to match these exactly.
  w.attribute("xmlns:rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
  w.attribute("xmlns:qdt", "urn:un:unece:uncefact:data:standard:QualifiedDataType:100");
  w.attribute("xmlns:ram",
              "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
  w.attribute("xmlns:udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
  group(w, "rsm:ExchangedDocumentContext", [&] {
    id(w, "ram:BusinessProcessSpecifiedDocumentContextParameter", e.processCode);
    id(w, "ram:GuidelineSpecifiedDocumentContextParameter", kGuideline);
  });
  group(w, "rsm:ExchangedDocument", [&] {
    w.element("ram:ID", e.number);
    w.element("ram:TypeCode", e.typeCode);
    date(w, "ram:IssueDateTime", e.issueDate);
    // Notes keep the order in which the builder added them, each with its text before its subject
    // code.
    for (const Note& n : e.notes)
      group(w, "ram:IncludedNote", [&] {
        w.element("ram:Content", n.text);
        w.element("ram:SubjectCode", n.subjectCode);
      });
  });
  group(w, "rsm:SupplyChainTradeTransaction", [&] {
    // The lines precede the header groups: agreement, delivery, then settlement.
    for (const Line& l : e.lines) line(w, l);
    group(w, "ram:ApplicableHeaderTradeAgreement", [&] {
      if (!e.quoteReference.empty()) w.element("ram:BuyerReference", e.quoteReference);
      party(w, "ram:SellerTradeParty", e.seller, true);
      party(w, "ram:BuyerTradeParty", e.buyer, false);
    });
    delivery(w, e);
    settlement(w, e);
  });
  // Closes the root opened by hand above, the one element here not handled by group.
  w.end();
  return w.finish();
}

}  // namespace billing::einvoice
