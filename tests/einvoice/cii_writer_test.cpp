/*
 * Renders invoices made from the shared samples with ciiXml and checks what a reader gets back.
 * Most checks go through textsAt, which parses the string with libxml2 and lists the texts at an
 * XPath, so escaping and encoding are judged after parsing; the golden file alone pins the exact
 * bytes. The tests share no state: each one builds its own invoices, and the last renders the
 * French cases first, then runs a table of paths over them.
 */
#include "einvoice/cii_writer.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <map>
#include <memory>
#include <string>

#include "einvoice/builder.h"
#include "einvoice/invoice_cases.h"
#include "einvoice/text.h"
#include "invoicing/invoice_totals.h"
#include "support/golden.h"

using namespace billing;
using namespace billing::einvoice;

namespace {

// The texts at an XPath of the document, as libxml2 reads them back.
std::vector<std::string> textsAt(const std::string& xml, const char* path) {
  // The document, the context and the result are declared in this order because they are destroyed
  // in reverse: the context and the nodes found point into the document, which must be freed last.
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "cii.xml", nullptr, XML_PARSE_NONET),
      xmlFreeDoc);
  // A marker rather than an empty list: some tests expect no text at a path, and would pass on XML
  // that does not parse.
  if (!doc) return {"(not well formed)"};
  std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> context(
      xmlXPathNewContext(doc.get()), xmlXPathFreeContext);
  // XPath resolves prefixes from the context, not from the document's own declarations. A path
  // with a prefix not registered here fails to evaluate and gives an empty list, just like a path
  // that matches nothing, so register a new prefix before using it.
  xmlXPathRegisterNs(context.get(), BAD_CAST "rsm",
                     BAD_CAST "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
  xmlXPathRegisterNs(
      context.get(), BAD_CAST "ram",
      BAD_CAST
      "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
  xmlXPathRegisterNs(context.get(), BAD_CAST "udt",
                     BAD_CAST "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
  std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
      xmlXPathEvalExpression(BAD_CAST path, context.get()), xmlXPathFreeObject);
  std::vector<std::string> texts;
  // The result is null when the evaluation fails, and its node set can be null when nothing
  // matches; both give an empty list.
  if (found && found->nodesetval)
    for (int n = 0; n < found->nodesetval->nodeNr; ++n) {
      // libxml2 returns an allocated copy, with the text of nested elements joined; the string
      // takes its own copy before xmlFree releases it.
      xmlChar* text = xmlNodeGetContent(found->nodesetval->nodeTab[n]);
      texts.emplace_back(reinterpret_cast<const char*>(text));
      xmlFree(text);
    }
  return texts;
}

// The whole document of the ordinary invoice, reviewed once by eye.
TEST(CiiXml, OrdinaryInvoiceByteForByte) {
  const std::string xml = ciiXml(einvoicesamples::builtFrom(einvoicesamples::ordinary()));
  EXPECT_TRUE(testsupport::matchesGolden(xml, "einvoice/ordinary.xml"));
  EXPECT_EQ(ciiXml(einvoicesamples::builtFrom(einvoicesamples::ordinary())), xml);  // no time stamp
}

TEST(CiiXml, MarkupCharactersAndAccentsComeBackAsTyped) {
  invoicing::Invoice i = einvoicesamples::ordinary();
  i.clientName = "Dupont & Fils <\"SA\"> ]]> 'l'atelier'";
  // The record holds code page 437, so the UTF-8 literal is converted first. The client name above
  // is plain ASCII, whose bytes are the same in both encodings, and needs no conversion.
  i.supplies[0].nature = platform::utf8ToCp437("Tube <cuivre> façonné ô é & ç");
  const std::string xml = ciiXml(einvoicesamples::builtFrom(i));
  EXPECT_EQ(textsAt(xml, "//ram:BuyerTradeParty/ram:Name"),
            std::vector<std::string>{"Dupont & Fils <\"SA\"> ]]> 'l'atelier'"});
  EXPECT_EQ(textsAt(xml, "//ram:IncludedSupplyChainTradeLineItem[1]//ram:Name"),
            std::vector<std::string>{"Tube <cuivre> façonné ô é & ç"});
  EXPECT_EQ(textsAt(xml, "//ram:SellerTradeParty/ram:Name"),
            std::vector<std::string>{"Menuiserie Brévant"});
}

// The glyphs of the low code page 437 bytes are characters like any other; a NUL left by a
// damaged file would end the text, and stands as a blank.
TEST(CiiXml, LowBytesOfTheRecordsKeepTheWholeText) {
  invoicing::Invoice i = einvoicesamples::ordinary();
  // The explicit length carries the text past its NUL: 5 letters, \x01, a space, \0 and 3 letters
  // make 11 bytes, where a plain literal would stop after 7. Byte 1 is read back as U+263A, and
  // the NUL becomes the second of the two spaces expected.
  i.supplies[0].nature = std::string("Joint\x01 \0fin", 11);
  const std::string xml = ciiXml(einvoicesamples::builtFrom(i));
  EXPECT_EQ(textsAt(xml, "//ram:IncludedSupplyChainTradeLineItem[1]//ram:Name"),
            std::vector<std::string>{"Joint\u263A  fin"});
}

TEST(CiiXml, TheFiguresWhereTheRulesLookForThem) {
  const std::string xml = ciiXml(einvoicesamples::builtFrom(einvoicesamples::ordinary()));
  EXPECT_EQ(
      textsAt(xml, "//ram:SpecifiedTradeSettlementHeaderMonetarySummation/*"),
      (std::vector<std::string>{"1708.15", "1708.15", "187.76", "-0.01", "1895.91", "1895.90"}));
  // The path starts at the header's settlement so that the tax rates given on the lines stay out
  // of the list.
  EXPECT_EQ(textsAt(xml,
                    "//ram:ApplicableHeaderTradeSettlement/ram:ApplicableTradeTax/"
                    "ram:RateApplicablePercent"),
            (std::vector<std::string>{"20", "10"}));
  EXPECT_EQ(textsAt(xml, "//ram:IncludedNote/ram:SubjectCode"),
            (std::vector<std::string>{"PMD", "PMT", "AAB", "AAI", "BAR"}));
  EXPECT_EQ(textsAt(xml, "//ram:SellerTradeParty/ram:Description"),
            std::vector<std::string>{"SARL au capital de 10 000 € - RC Lyon 1234"});
  EXPECT_EQ(textsAt(xml, "//ram:BuyerReference"), std::vector<std::string>{"D-94-17"});
}

}  // namespace

namespace {

// Each French case carries its VAT where the rules read it: the categories, the exemption's
// code and text, the identifiers the case allows, the delivery, the option on debits, the
// buyer's treatment.
TEST(CiiXml, EachFrenchCaseWhereTheRulesLookForIt) {
  // One row of the table: caseName must be a name that frenchCases() gives, and texts is the full
  // list expected at the path, in order, with repeats written out.
  struct Expected {
    const char* caseName;
    const char* path;
    std::vector<std::string> texts;
  };
  using Texts = std::vector<std::string>;
  const char* kCategories =
      "//ram:ApplicableHeaderTradeSettlement/ram:ApplicableTradeTax/ram:CategoryCode";
  const char* kReasons =
      "//ram:ApplicableHeaderTradeSettlement/ram:ApplicableTradeTax/ram:ExemptionReasonCode";
  // The predicate picks the note by its subject code, so the invoice's other notes do not come
  // into the comparison.
  const char* kTreatment = "//ram:IncludedNote[ram:SubjectCode='BAR']/ram:Content";
  // An empty Texts{} means that the element must be absent: one present but empty would give a
  // list holding one empty string, and fail.
  const std::vector<Expected> expected = {
      {"franchise", kCategories, Texts{"E"}},
      {"franchise", kReasons, Texts{"VATEX-FR-FRANCHISE"}},
      {"franchise", "//ram:SellerTradeParty/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='FC']",
       Texts{"732829320"}},
      {"franchise", "//ram:SellerTradeParty/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']",
       Texts{}},
      {"eu-client", kCategories, Texts{"K", "AE"}},
      {"eu-client", kReasons, Texts{"VATEX-EU-IC", "VATEX-EU-AE"}},
      {"eu-client", "//ram:ShipToTradeParty/ram:PostalTradeAddress/ram:CountryID", Texts{"DE"}},
      {"eu-client", "//ram:BuyerTradeParty/ram:URIUniversalCommunication/ram:URIID",
       Texts{"DE123456789"}},
      {"eu-client", kTreatment, Texts{"B2BINT"}},
      {"export-goods", kCategories, Texts{"G"}},
      {"export-services", kCategories, Texts{"O"}},
      {"export-services", "//ram:RateApplicablePercent", Texts{}},
      {"export-services", "//ram:SpecifiedTaxRegistration/ram:ID", Texts{}},
      {"private-client", kTreatment, Texts{"B2C"}},
      {"private-client", "//ram:BuyerTradeParty/ram:SpecifiedLegalOrganization/ram:ID", Texts{}},
      {"reverse-charge", kCategories, Texts{"AE"}},
      {"reverse-charge", kReasons, Texts{"VATEX-FR-AE"}},
      {"worksite", "//ram:ShipToTradeParty/ram:Name", Texts{"Chantier Martin"}},
      {"worksite", "//ram:ActualDeliverySupplyChainEvent//udt:DateTimeString", Texts{"20260108"}},
      {"worksite", "//ram:BusinessProcessSpecifiedDocumentContextParameter/ram:ID", Texts{"S1"}},
      {"delivery-debits-cga", "//ram:DueDateTypeCode", Texts{"5", "5"}},
      {"delivery-debits-cga", "//ram:IncludedNote[ram:SubjectCode='TXD']/ram:Content",
       Texts{"Option pour le paiement de la taxe d'après les débits"}},
      {"overseas-rates",
       "//ram:ApplicableHeaderTradeSettlement/ram:ApplicableTradeTax/"
       "ram:RateApplicablePercent",
       Texts{"8.5", "2.1"}},
  };
  // Each case is rendered once and kept by name, since several rows read the same document.
  std::map<std::string, std::string> xmls;
  for (const einvoicesamples::InvoiceCase& c : einvoicesamples::frenchCases())
    xmls[c.name] = ciiXml(einvoicesamples::builtFrom(c));
  for (const Expected& e : expected) {
    // Checked before the lookup below, because operator[] would add an empty document for a
    // misspelt name and the failure would then speak of malformed XML instead of the name.
    ASSERT_TRUE(xmls.count(e.caseName)) << e.caseName;
    EXPECT_EQ(textsAt(xmls[e.caseName], e.path), e.texts) << e.caseName << " " << e.path;
  }
}

}  // namespace
