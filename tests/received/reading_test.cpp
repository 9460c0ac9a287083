// Reading received e-invoices: the figures of known samples, the containers (PDF attachment names, /AF or the name tree), and hostile files
// (each refused with its reason, in bounded time).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "received/reading.h"
#include "received/test_files.h"

using namespace billing;
using receivedtests::Attachment;

namespace {

const received::Reading readFile(const std::string& path) {
  return received::readInvoice(receivedtests::fileBytes(path));
}

// Known figures of two of the standard's examples, in both syntaxes.
TEST(Corpus, TheStandardsFirstExampleReadsAsWritten) {
  // An empty corpusDir() means the samples folder is absent. GTEST_SKIP returns from the test at
  // once, so no path is built from the empty string and the run counts as skipped, not failed.
  if (receivedtests::corpusDir().empty()) GTEST_SKIP() << "no corpus beside the repository";
  const received::Reading cii = readFile(receivedtests::corpusDir() + "/cen/cii/CII_example1.xml");
  // ASSERT and not EXPECT: when the file isn't read, the test stops here with the reason instead
  // of reporting a mismatch for each figure below.
  ASSERT_TRUE(cii.read) << cii.failure;
  const received::ReceivedInvoice& c = cii.invoice;
  EXPECT_EQ(c.number, "12115118");
  EXPECT_EQ(c.typeCode, "380");
  EXPECT_EQ(c.issueDate.text, "20150109");
  EXPECT_EQ(c.currency, "EUR");
  EXPECT_EQ(c.lines.size(), 20u);

  const received::Reading ubl = readFile(receivedtests::corpusDir() + "/cen/ubl/ubl-tc434-creditnote1.xml");
  ASSERT_TRUE(ubl.read) << ubl.failure;
  // UBL gives a credit note a root element of its own, so the test checks the flag that records
  // this as well as the type code 381.
  EXPECT_TRUE(ubl.invoice.ublCreditNote);
  EXPECT_EQ(ubl.invoice.typeCode, "381");
  EXPECT_FALSE(ubl.invoice.lines.empty());
}

// The number is spliced in without escaping, so a caller can pass markup: "&xxe;" becomes an
// entity reference. Tests below also search this text for "<rsm:", "<rsm:ExchangedDocument>",
// "120.00</ram:Grand" and "20260105", so a change to those strings must be carried over to them.
std::string minimalCii(const std::string& number) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"
 xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"
 xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100">
 <rsm:ExchangedDocumentContext><ram:GuidelineSpecifiedDocumentContextParameter>
  <ram:ID>urn:factur-x.eu:1p0:minimum</ram:ID></ram:GuidelineSpecifiedDocumentContextParameter>
 </rsm:ExchangedDocumentContext>
 <rsm:ExchangedDocument><ram:ID>)" + number + R"(</ram:ID><ram:TypeCode>380</ram:TypeCode>
  <ram:IssueDateTime><udt:DateTimeString format="102">20260105</udt:DateTimeString></ram:IssueDateTime>
 </rsm:ExchangedDocument>
 <rsm:SupplyChainTradeTransaction>
  <ram:ApplicableHeaderTradeAgreement>
   <ram:SellerTradeParty><ram:Name>Vendeur</ram:Name></ram:SellerTradeParty>
   <ram:BuyerTradeParty><ram:Name>Acheteur</ram:Name></ram:BuyerTradeParty>
  </ram:ApplicableHeaderTradeAgreement>
  <ram:ApplicableHeaderTradeSettlement><ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>
   <ram:SpecifiedTradeSettlementHeaderMonetarySummation>
    <ram:TaxBasisTotalAmount>100.00</ram:TaxBasisTotalAmount>
    <ram:TaxTotalAmount currencyID="EUR">20.00</ram:TaxTotalAmount>
    <ram:GrandTotalAmount>120.00</ram:GrandTotalAmount>
    <ram:DuePayableAmount>120.00</ram:DuePayableAmount>
   </ram:SpecifiedTradeSettlementHeaderMonetarySummation>
  </ram:ApplicableHeaderTradeSettlement>
 </rsm:SupplyChainTradeTransaction>
</rsm:CrossIndustryInvoice>
)";
}

// The attached file is found under each of its names, through /AF or the name tree alone,
// among other attachments; a MINIMUM invoice (no lines) is read.
TEST(Containers, TheInvoiceIsFoundUnderEachNameAndPlace) {
  const std::string xml = minimalCii("M-1");
  struct Case {
    std::vector<Attachment> attachments;
    std::string found;
  };
  // pdfCarrying puts each attachment in the name tree; the flag only decides whether it's in /AF
  // too. The second case passes false, so its invoice can be reached through the name tree alone.
  // The third puts another file first, so taking the first attachment would fail.
  const Case cases[] = {
      {{{"factur-x.xml", xml}}, "factur-x.xml"},
      {{{"zugferd-invoice.xml", xml, false}}, "zugferd-invoice.xml"},
      {{{"notes.txt", "bonjour"}, {"xrechnung.xml", xml}}, "xrechnung.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    const received::Reading r = received::readInvoice(receivedtests::pdfCarrying(c.attachments));
    ASSERT_TRUE(r.read) << r.failure;
    EXPECT_EQ(r.attachment, c.found);
    EXPECT_EQ(r.invoice.number, "M-1");
    // The profile matches the guideline identifier in minimalCii, which ends in "minimum".
    EXPECT_EQ(received::profileName(r.invoice.profile), "MINIMUM");
    EXPECT_TRUE(r.invoice.lines.empty());
    EXPECT_EQ(r.invoice.totals.duePayable.text, "120.00");
  }
}

// The PDF with its first stream's stored length made `length`.
std::string withStreamLength(std::string pdf, const std::string& length) {
  const std::size_t at = pdf.find("/Length ");
  // EXPECT because ASSERT_NE returns without a value, which doesn't compile in a function
  // returning a string.
  EXPECT_NE(at, std::string::npos);
  // "/Length " is 8 characters, so at + 8 is the first digit. For "/Length 245 " end stops at the
  // space and end - at - 8 gives 3, the digits to replace. A longer number shifts the bytes after
  // it, so the file offsets the PDF records for later objects no longer match.
  const std::size_t end = pdf.find_first_not_of("0123456789", at + 8);
  return pdf.replace(at + 8, end - at - 8, length);
}

// Each tag is closed and the root is the genuine CII one, so depth is the only thing out of the
// ordinary in this document.
std::string manyNested(int depth) {
  std::string xml = "<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:un:unece:uncefact:data:standard:"
                    "CrossIndustryInvoice:100\">";
  for (int i = 0; i < depth; ++i) xml += "<a>";
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml + "</rsm:CrossIndustryInvoice>";
}

// Hostile and broken files: nothing read, the reason said, quickly.
TEST(Hostile, EachIsRefusedWithItsReasonInBoundedTime) {
  // Each entity is ten times the one before: lol2 is 10 "lol", lol9 is 10^8, or 300 MB of text if
  // expanded. The expected reason is the DOCTYPE itself.
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
      " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
      " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
      " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
      " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
      " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
      " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n]>\n"
      "<lolz>&lol9;</lolz>\n";
  std::string external = minimalCii("&xxe;");
  // The first "<rsm:" opens the root element, so the DOCTYPE lands after the XML declaration and
  // before the root, where XML requires it.
  external.insert(external.find("<rsm:"),
                  "<!DOCTYPE rsm:CrossIndustryInvoice [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n");
  const std::string xml = minimalCii("H-1");
  const std::string pdf = receivedtests::pdfCarrying({{"factur-x.xml", xml}});
  // 20 MiB of spaces, which pdfCarrying compresses to a small stream. Its case claims a size of
  // only 100 bytes, so the claim gives no warning and the excess shows only while inflating.
  const std::string bomb(20u << 20, ' ');
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Each reason is a fragment to be found in the failure message. The PDF cases reuse a valid
  // invoice where they can, so that the container alone is at fault: "facture.xml" differs from an
  // accepted file only by its name. withStreamLength hits the attachment because the page has no
  // content stream before it.
  const Case cases[] = {
      {"billion laughs", laughs, "type de document (DOCTYPE)"},
      {"external entity", external, "type de document (DOCTYPE)"},
      {"deep nesting", manyNested(100000), "XML bien formé"},
      {"not XML", "Bonjour, voici la facture.", "XML bien formé"},
      {"empty", "", "vide"},
      {"an XML larger than any invoice", std::string(17u << 20, ' '), "trop grand"},
      {"another XML", "<html><body/></html>", "ni une facture CII ni une facture UBL (son élément racine est « html »)"},
      {"UBL root in the wrong namespace", "<Invoice xmlns=\"urn:x\"/>", "ni une facture CII"},
      {"unknown encoding",
       "<?xml version=\"1.0\" encoding=\"X-NO-SUCH\"?><rsm:CrossIndustryInvoice/>", "codage"},
      {"PDF without attachment", receivedtests::pdfCarrying({}), "ne porte pas de facture"},
      {"PDF with another attachment", receivedtests::pdfCarrying({{"facture.xml", xml}}),
       "ne porte pas de facture"},
      {"PDF claiming a 1 GB attachment",
       receivedtests::pdfCarrying({{"factur-x.xml", xml, true, 1000000000LL}}), "trop grande"},
      {"PDF whose attachment's stored length is 1 GB", withStreamLength(pdf, "1000000000"),
       "annonce 1000000000 octets, plus que le fichier entier"},
      {"PDF whose attachment inflates past any invoice",
       receivedtests::pdfCarrying({{"factur-x.xml", bomb, true, 100}}), "dépasse la taille"},
      {"truncated PDF", pdf.substr(0, pdf.size() / 3), "endommagé"},
      {"PDF header then garbage", "%PDF-1.7\n\x01\x02garbage", "endommagé"},
      {"PDF attachment not XML", receivedtests::pdfCarrying({{"factur-x.xml", "{}"}}),
       "la facture jointe au PDF (factur-x.xml) : ce n'est pas un XML bien formé"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The files are built before the loop, so only the reading is timed. The limit is checked once
    // readInvoice has returned; it doesn't interrupt a reading that hangs.
    const auto start = std::chrono::steady_clock::now();
    const received::Reading r = received::readInvoice(c.bytes);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.read);
    EXPECT_NE(r.failure.find(c.reason), std::string::npos) << r.failure;
    EXPECT_LT(spent, std::chrono::seconds(2));
  }
}

// An unknown element anywhere is ignored; a figure that is there but not a number, or a date
// that is not a day, is a reading problem, the rest still read.
TEST(Leniency, UnknownElementsAreIgnoredAndBadValuesNamed) {
  std::string xml = minimalCii("L-1");
  // The closing ">" in the search matters: without it the match would be ExchangedDocumentContext,
  // which comes earlier.
  xml.insert(xml.find("<rsm:ExchangedDocument>"), "<rsm:Extra><x:y xmlns:x=\"urn:z\">1</x:y></rsm:Extra>");
  // The text up to "Grand" picks the grand total, not the amount due, which is also 120.00. The
  // new value has a letter O and a comma.
  xml.replace(xml.find("120.00</ram:Grand"), 6, "12O,00");
  // Eight digits in the right form, but 30 February doesn't exist.
  xml.replace(xml.find("20260105"), 8, "20260230");
  const received::Reading r = received::readInvoice(xml);
  ASSERT_TRUE(r.read) << r.failure;
  EXPECT_EQ(r.invoice.number, "L-1");
  // ASSERT guards the two indexed reads below. The date's problem is expected first, though the
  // total was altered first above.
  ASSERT_EQ(r.invoice.readingProblems.size(), 2u);
  EXPECT_EQ(r.invoice.readingProblems[0], "La date d'émission, « 20260230 », n'est pas une date.");
  EXPECT_EQ(r.invoice.readingProblems[1], "Le total TTC, « 12O,00 », n'est pas un nombre.");
}

}  // namespace
