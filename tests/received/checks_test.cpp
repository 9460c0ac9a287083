// The receiver's checks on one supplier's invoice (two VAT categories, an allowance and a charge
// on the document, a prepaid amount), each case changing what one rule looks at: the rules
// found broken, by identifier, and the remarks that change no status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "received/checks.h"
#include "received/reading.h"
#include "received/test_files.h"

using namespace billing;

namespace {

std::string supplierInvoice() {
  return receivedtests::fileBytes(std::string(RECEIVED_TEST_DATA) + "/supplier_invoice.xml");
}

// The invoice with each `from` replaced by its `to` (each must be there).
std::string changed(std::vector<std::pair<std::string, std::string>> edits) {
  std::string xml = supplierInvoice();
  for (const auto& [from, to] : edits) {
    // Only the first occurrence is replaced, so `from` must be long enough to single out its
    // place. Edits apply in order, each searching the text left by the one before.
    const std::size_t at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE does not leave the function, and replace at npos would throw, so a missing text is
    // reported and skipped.
    if (at != std::string::npos) xml.replace(at, from.size(), to);
  }
  return xml;
}

std::vector<std::string> rulesOf(const received::CheckReport& report) {
  std::vector<std::string> rules;
  // A finding without a rule identifier is listed as "lecture". Order and repeats are kept, so a
  // case must list exactly what the report holds, in the same order.
  for (const received::Finding& f : report.problems) rules.push_back(f.rule.empty() ? "lecture" : f.rule);
  return rules;
}

received::CheckReport checked(const std::string& xml,
                              const std::optional<received::Recipient>& us = std::nullopt) {
  // Reading succeeds even when a single value is unusable: month 13 in a date or a comma in an
  // amount still gives an invoice, and comes out later as a "lecture" problem.
  const received::Reading r = received::readInvoice(xml);
  EXPECT_TRUE(r.read) << r.failure;
  return received::checkInvoice(r.invoice, us);
}

TEST(Checks, TheSupplierInvoiceHoldsEveryRule) {
  const received::CheckReport report = checked(supplierInvoice());
  // The message after << is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(report.problems.empty()) << report.problems.front().sentence;
  EXPECT_TRUE(report.remarks.empty()) << report.remarks.front().sentence;
}

TEST(Checks, EachBrokenRuleIsNamed) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    Edits edits;
    std::vector<std::string> rules;
  };
  // The lines use the same element for their own totals; the amount is what makes this text match
  // the document's sum.
  const std::string lineTotal = "<ram:LineTotalAmount>130.00";
  // The totals are chained, so one wrong amount often breaks two rules: with 131.00 as the sum of
  // lines, it differs from the lines' 130.00 (BR-CO-10), and 131.00 - 10.00 + 5.00 is not 125.00
  // (BR-CO-13). To isolate one rule, a case carries its change through the later totals: VAT of
  // 21.00 also needs 146.00 in total and 102.00 due, which leaves BR-CO-17 alone. Texts that span
  // a line break also depend on the sample's indentation.
  const Case cases[] = {
      {"sum of lines", {{lineTotal, "<ram:LineTotalAmount>131.00"}}, {"BR-CO-10", "BR-CO-13"}},
      {"sum of allowances", {{"<ram:AllowanceTotalAmount>10.00", "<ram:AllowanceTotalAmount>11.00"}},
       {"BR-CO-11", "BR-CO-13"}},
      {"sum of charges", {{"<ram:ChargeTotalAmount>5.00", "<ram:ChargeTotalAmount>6.00"}},
       {"BR-CO-12", "BR-CO-13"}},
      {"allowances without their sum", {{"<ram:AllowanceTotalAmount>10.00</ram:AllowanceTotalAmount>", ""}},
       {"BR-CO-11", "BR-CO-13"}},
      {"total excluding VAT", {{"<ram:TaxBasisTotalAmount>125.00", "<ram:TaxBasisTotalAmount>124.00"}},
       {"BR-CO-13", "BR-CO-15"}},
      {"total VAT", {{"<ram:TaxTotalAmount currencyID=\"EUR\">19.00", "<ram:TaxTotalAmount currencyID=\"EUR\">18.00"}},
       {"BR-CO-14", "BR-CO-15"}},
      {"total including VAT", {{"<ram:GrandTotalAmount>144.00", "<ram:GrandTotalAmount>145.00"}},
       {"BR-CO-15", "BR-CO-16"}},
      {"amount due", {{"<ram:DuePayableAmount>100.00", "<ram:DuePayableAmount>144.00"}}, {"BR-CO-16"}},
      {"VAT of a rate beyond the tolerance",
       {{"<ram:CalculatedAmount>19.00", "<ram:CalculatedAmount>21.00"},
        {"<ram:TaxTotalAmount currencyID=\"EUR\">19.00", "<ram:TaxTotalAmount currencyID=\"EUR\">21.00"},
        {"<ram:GrandTotalAmount>144.00", "<ram:GrandTotalAmount>146.00"},
        {"<ram:DuePayableAmount>100.00", "<ram:DuePayableAmount>102.00"}},
       {"BR-CO-17"}},
      {"basis of the standard rate",
       {{"<ram:BasisAmount>95.00", "<ram:BasisAmount>90.00"},
        {"<ram:CalculatedAmount>19.00", "<ram:CalculatedAmount>18.00"},
        {"<ram:TaxTotalAmount currencyID=\"EUR\">19.00", "<ram:TaxTotalAmount currencyID=\"EUR\">18.00"},
        {"<ram:GrandTotalAmount>144.00", "<ram:GrandTotalAmount>143.00"},
        {"<ram:DuePayableAmount>100.00", "<ram:DuePayableAmount>99.00"}},
       {"BR-S-08"}},
      {"exempt without a reason",
       {{"<ram:ExemptionReason>Formation professionnelle continue, exonérée</ram:ExemptionReason>", ""}},
       {"BR-E-10"}},
      {"exempt VAT not zero",
       {{"<ram:CalculatedAmount>0.00", "<ram:CalculatedAmount>0.50"}}, {"BR-CO-14", "BR-E-09"}},
      {"standard line at zero rate",
       {{"<ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>20</ram:RateApplicablePercent></ram:ApplicableTradeTax>\n        <ram:SpecifiedTradeSettlementLineMonetarySummation><ram:LineTotalAmount>100.00",
         "<ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>0</ram:RateApplicablePercent></ram:ApplicableTradeTax>\n        <ram:SpecifiedTradeSettlementLineMonetarySummation><ram:LineTotalAmount>100.00"}},
       {"BR-S-05", "BR-S-08"}},
      {"category without its breakdown", {{"<ram:CategoryCode>E</ram:CategoryCode><ram:RateApplicablePercent>0</ram:RateApplicablePercent></ram:ApplicableTradeTax>",
                                           "<ram:CategoryCode>Z</ram:CategoryCode><ram:RateApplicablePercent>0</ram:RateApplicablePercent></ram:ApplicableTradeTax>"}},
       {"BR-Z-01", "BR-E-08"}},
      {"unknown document type", {{"<ram:TypeCode>380", "<ram:TypeCode>999"}}, {"BR-CL-01"}},
      {"unknown currency", {{"<ram:InvoiceCurrencyCode>EUR", "<ram:InvoiceCurrencyCode>EUU"}}, {"BR-CL-04"}},
      {"unknown unit", {{"unitCode=\"HUR\"", "unitCode=\"heures\""}}, {"BR-CL-23"}},
      {"unknown VAT category", {{"<ram:CategoryCode>E</ram:CategoryCode><ram:RateApplicablePercent>0</ram:RateApplicablePercent></ram:ApplicableTradeTax>\n        <ram:Spec",
                                 "<ram:CategoryCode>X</ram:CategoryCode><ram:RateApplicablePercent>0</ram:RateApplicablePercent></ram:ApplicableTradeTax>\n        <ram:Spec"}},
       {"BR-CL-17", "BR-E-08"}},
      {"unknown address scheme", {{"schemeID=\"0225\">123456782", "schemeID=\"9999\">123456782"}}, {"BR-CL-25"}},
      {"no number", {{"<ram:ID>FA-2026-0117</ram:ID>", ""}}, {"BR-02"}},
      {"no seller name", {{"<ram:Name>Atelier Dupont</ram:Name>", ""}}, {"BR-06"}},
      {"a date that is no day", {{"20260112", "20261312"}}, {"lecture"}},
      {"an amount that is no number", {{"<ram:DuePayableAmount>100.00", "<ram:DuePayableAmount>100,00"}},
       {"lecture"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const received::CheckReport report = checked(changed(c.edits));
    // The whole list is compared, so a case also fails when its change sets off a rule it does not
    // name.
    EXPECT_EQ(rulesOf(report), c.rules);
    for (const received::Finding& f : report.problems) {
      EXPECT_TRUE(f.sentence.ends_with(".")) << f.sentence;
      EXPECT_EQ(f.sentence.find('\n'), std::string::npos) << f.sentence;
    }
  }
}

// A BASIC WL invoice has no lines: its totals, allowances, charges and VAT are still checked
// against one another, and the absence of lines is no fault.
TEST(Checks, AProfileWithoutLinesIsCheckedOnItsTotals) {
  std::string xml = changed({{"urn:cen.eu:en16931:2017", "urn:factur-x.eu:1p0:basicwl"}});
  while (xml.find("<ram:IncludedSupplyChainTradeLineItem>") != std::string::npos) {
    const std::size_t from = xml.find("<ram:IncludedSupplyChainTradeLineItem>");
    const std::string end = "</ram:IncludedSupplyChainTradeLineItem>";
    // The closing tag is searched for from the opening one, so each pass removes one whole line
    // item and the loop ends when none is left. The document's own sum of lines, 130.00, stays.
    xml.erase(from, xml.find(end, from) + end.size() - from);
  }
  const received::CheckReport report = checked(xml);
  EXPECT_TRUE(report.problems.empty()) << report.problems.front().sentence;
  // 31 is the length of the text replaced. The replacement alters `xml` itself, so the valid
  // invoice must be checked before this point. 126.00 disagrees with 130.00 - 10.00 + 5.00 and,
  // with 19.00 of VAT, with the total of 144.00.
  const std::string wrong = xml.replace(xml.find("<ram:TaxBasisTotalAmount>125.00"), 31,
                                        "<ram:TaxBasisTotalAmount>126.00");
  EXPECT_EQ(rulesOf(checked(wrong)), (std::vector<std::string>{"BR-CO-13", "BR-CO-15"}));
}

TEST(Checks, RemarksChangeNoStatus) {
  struct Case {
    const char* name;
    std::string xml;
    // Holds our SIREN, then our VAT number. Without a recipient no remark is made about the
    // addressee, and one matching identifier is enough when the other is empty.
    std::optional<received::Recipient> us;
    std::string remark;
  };
  // Without the prepaid amount nothing explains why 100.00 is due out of 144.00; under this
  // profile that is a remark and not a problem.
  const std::string minimum =
      changed({{"urn:cen.eu:en16931:2017", "urn:factur-x.eu:1p0:minimum"},
               {"<ram:TotalPrepaidAmount>44.00</ram:TotalPrepaidAmount>", ""}});
  // The first two cases stay just inside what is accepted. 2 times 49.996 is 99.992, shown as
  // 99,99 against a line of 100,00. VAT of 19.01 is a cent above 20 % of 95.00, whereas the 21.00
  // used earlier breaks BR-CO-17; its cent is carried into the total VAT, the grand total and the
  // amount due so that no sum rule breaks.
  const Case cases[] = {
      {"rounded unit price",
       changed({{"<ram:ChargeAmount>50.00", "<ram:ChargeAmount>49.996"}}), std::nullopt,
       "La ligne « 1 » vaut 100,00 € ; sa quantité 2 fois son prix 49,996 donne 99,99 € (un prix "
       "arrondi l'explique souvent)."},
      {"VAT a cent off, within the tolerance",
       changed({{"<ram:CalculatedAmount>19.00", "<ram:CalculatedAmount>19.01"},
                {"<ram:TaxTotalAmount currencyID=\"EUR\">19.00", "<ram:TaxTotalAmount currencyID=\"EUR\">19.01"},
                {"<ram:GrandTotalAmount>144.00", "<ram:GrandTotalAmount>144.01"},
                {"<ram:DuePayableAmount>100.00", "<ram:DuePayableAmount>100.01"}}),
       std::nullopt,
       "La TVA à 20 % (catégorie S) est de 19,01 € ; sa base 95,00 € à ce taux donne 19,00 € "
       "(l'écart reste dans ce que les règles admettent)."},
      {"a minimum profile's unexplained amount due", minimum, std::nullopt,
       "Le montant à payer, 100,00 €, n'est pas le total TTC (144,00 €) et ce profil de facture ne "
       "dit pas pourquoi (un acompte déjà versé, sans doute) : vérifiez-le avec le vendeur."},
      {"addressed to someone else", supplierInvoice(), received::Recipient{"552100554", "FR19552100554"},
       "Cette facture ne vous est pas adressée : l'acheteur a le SIREN 123456782 et le numéro de TVA "
       "FR32123456782, alors que efacture.conf donne le SIREN 552100554 et le numéro de TVA "
       "FR19552100554."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const received::CheckReport report = checked(c.xml, c.us);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front().sentence;
    // ASSERT leaves the test here, since front() on an empty list would be undefined; the cases
    // after a failing one are then not run.
    ASSERT_EQ(report.remarks.size(), 1u);
    EXPECT_EQ(report.remarks.front().sentence, c.remark);
  }
  // Addressed to us by either identifier: no remark.
  for (const received::Recipient& us : {received::Recipient{"123456782", ""}, received::Recipient{"", "FR32123456782"}})
    EXPECT_TRUE(checked(supplierInvoice(), us).remarks.empty());
}

}  // namespace
