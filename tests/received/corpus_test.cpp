// The whole corpus of e-invoices that others made, walked as one table: every file is read and
// shown (its number, parties, lines, VAT, totals, payment and notes, in 80 columns), and what
// the checks report is what this table names: the files that break a rule on purpose with the
// rules they break, the files with line remarks with the lines the remarks are about. Every
// other file holds the rules with no remark, so the totals the program checks agree with those
// the file states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "received/checks.h"
#include "received/display.h"
#include "received/reading.h"
#include "received/terminal_text.h"
#include "received/test_files.h"

using namespace billing;

namespace {

struct Expected {
  std::vector<std::string> rules;    // the rules found broken
  std::vector<std::string> remarks;  // the lines remarked on ("TVA": a rate's VAT)
};

// By path under the corpus. Why each is there:
// - the standard's examples 1, 2, 8, 9 write a price's base quantity equal to the price itself,
//   so quantity x price / base quantity is not the amount;
// - example 1 and its UBL forms: line 20 is a return, a negative amount for a positive quantity;
// - the Z example's line 16 and XRechnung-O's lines state amounts their prices do not give;
// - the Hungarian example rounds prices given per 100 units, and a VAT amount within the
//   rules' tolerance;
// - the guide's examples 2 and 3 (and tc434 2, 3) bill quantities their amounts do not count;
// - the German partial invoice rounds a unit price; the two insurance invoices bill gross
//   amounts (the insurance tax inside);
// - the German electronic address cases use a scheme (9958) outside the list of schemes;
// - the file named "not validating" breaks BR-CO-10 and BR-CO-15 on purpose.
const std::map<std::string, Expected>& expectations() {
  static const std::map<std::string, Expected> table = {
      {"cen/cii/CII_business_example_01.xml", {{}, {"1", "2", "3", "4", "5"}}},
      {"cen/cii/CII_business_example_Z.xml", {{}, {"16"}}},
      {"cen/cii/CII_example1.xml", {{}, {"20"}}},
      {"cen/cii/CII_example2.xml", {{}, {"1", "2", "3", "4", "5"}}},
      {"cen/cii/CII_example8.xml", {{}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
      {"cen/cii/CII_example9.xml", {{}, {"1"}}},
      {"cen/cii/XRechnung-O.xml", {{}, {"1", "2"}}},
      {"cen/cii/huf_example_cii.xml", {{}, {"1", "2", "3", "TVA"}}},
      {"cen/ubl/guide-example1.xml", {{}, {"20"}}},
      {"cen/ubl/guide-example2.xml", {{}, {"1"}}},
      {"cen/ubl/guide-example3.xml", {{}, {"1", "2"}}},
      {"cen/ubl/ubl-tc434-example1.xml", {{}, {"20"}}},
      {"cen/ubl/ubl-tc434-example10.xml", {{}, {"20"}}},
      {"cen/ubl/ubl-tc434-example2.xml", {{}, {"1"}}},
      {"cen/ubl/ubl-tc434-example3.xml", {{}, {"1", "2"}}},
      {"xml-rechnung/cii/EN16931_1_Teilrechnung.cii.xml", {{}, {"4"}}},
      {"xml-rechnung/cii/EN16931_ElektronischeAdresse.cii.xml", {{"BR-CL-25"}, {}}},
      {"xml-rechnung/cii/EN16931_Kraftfahrversicherung_Bruttopreise.cii.xml", {{}, {"1", "2"}}},
      {"xml-rechnung/cii/EN16931_RechnungsUebertragung.cii.xml", {{"BR-CL-25"}, {}}},
      {"xml-rechnung/cii/EN16931_Sachversicherung_berechneter_Steuersatz.cii.xml", {{}, {"1"}}},
      {"xml-rechnung/ubl/EN16931_1_Teilrechnung.ubl.xml", {{}, {"4"}}},
      {"xml-rechnung/ubl/EN16931_ElektronischeAdresse.ubl.xml", {{"BR-CL-25"}, {}}},
      {"xml-rechnung/ubl/EN16931_Kraftfahrversicherung_Bruttopreise.ubl.xml", {{}, {"1", "2"}}},
      {"xml-rechnung/ubl/EN16931_RechnungsUebertragung.ubl.xml", {{"BR-CL-25"}, {}}},
      {"xml-rechnung/ubl/EN16931_Sachversicherung_berechneter_Steuersatz.ubl.xml", {{}, {"1"}}},
      {"xml-rechnung/ubl/not_validating_full_invoice_based_onTest_EeISI_300_CENfullmodel.ubl.xml",
       {{"BR-CO-10", "BR-CO-15"}, {"1a", "1b"}}},
      {"xml-rechnung/factur-x/EN16931_1_Teilrechnung.pdf", {{}, {"4"}}},
      {"xml-rechnung/factur-x/EN16931_ElektronischeAdresse.pdf", {{"BR-CL-25"}, {}}},
      {"xml-rechnung/factur-x/EN16931_Kraftfahrversicherung_Bruttopreise.pdf", {{}, {"1", "2"}}},
      {"xml-rechnung/factur-x/EN16931_RechnungsUebertragung.pdf", {{"BR-CL-25"}, {}}},
      {"xml-rechnung/factur-x/EN16931_Sachversicherung_berechneter_Steuersatz.pdf", {{}, {"1"}}},
  };
  return table;
}

// What a remark is about: the line it names, or "TVA".
std::string remarkSubject(const std::string& sentence) {
  const std::string line = "La ligne « ";
  if (!sentence.starts_with(line)) return sentence.starts_with("La TVA") ? "TVA" : sentence;
  return sentence.substr(line.size(), sentence.find(" »") - line.size());
}

// The display shows the number, both parties, every line and the amount due, in 80 columns.
void expectShown(const received::Reading& r, const received::CheckReport& report) {
  const std::string shown = received::displayText(r, report);
  const received::ReceivedInvoice& i = r.invoice;
  std::size_t start = 0;
  for (std::size_t end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(received::columnsOf(shown.substr(start, end - start)), received::kDisplayColumns)
        << shown.substr(start, end - start);
  const auto contains = [&](const std::string& text) {
    // A long text may be wrapped: its first words are on one line.
    const std::string head = received::wrapped(received::terminalSafe(text), 16).front();
    EXPECT_NE(shown.find(head), std::string::npos) << head << "\n" << shown;
  };
  contains(i.number);
  contains(i.seller.name);
  contains(i.buyer.name);
  for (const received::Line& l : i.lines) contains(l.name.empty() ? l.description : l.name);
  contains(received::moneyText(i.totals.duePayable, i.currency));
  // However the display packs them to save lines, the totals, the VAT, the payment and the
  // notes are all there.
  contains(received::moneyText(i.totals.grandTotal, i.currency));
  for (const received::VatBreakdown& v : i.vat) contains(received::moneyText(v.tax, i.currency));
  for (const received::PaymentMeans& p : i.payments)
    for (const std::string* fact : {&p.bic, &p.accountName, &p.information})
      if (!fact->empty()) contains(*fact);
  for (const std::string* text : {&i.paymentReference, &i.paymentTerms, &i.seller.vatId, &i.buyer.vatId})
    if (!text->empty()) contains(*text);
  for (const received::Note& n : i.notes)
    if (!received::terminalSafe(n.text).empty()) contains(n.text);
}

TEST(Corpus, EveryFileReadShownAndCheckedAsTheTableSays) {
  if (receivedtests::corpusDir().empty()) GTEST_SKIP() << "no corpus beside the repository";
  std::size_t files = 0;
  std::size_t named = 0;
  for (const char* folder : {"cen/cii", "cen/ubl", "xml-rechnung/cii", "xml-rechnung/ubl",
                             "xml-rechnung/factur-x"}) {
    for (const std::string& path : receivedtests::corpusFiles(folder)) {
      const std::string name = path.substr(receivedtests::corpusDir().size() + 1);
      SCOPED_TRACE(name);
      ++files;
      const received::Reading r = received::readInvoice(receivedtests::fileBytes(path));
      ASSERT_TRUE(r.read) << r.failure;
      const received::ReceivedInvoice& i = r.invoice;
      EXPECT_FALSE(i.number.empty());
      EXPECT_TRUE(i.issueDate.valid);
      EXPECT_FALSE(i.lines.empty());
      EXPECT_TRUE(i.totals.grandTotal.value && i.totals.duePayable.value && i.totals.taxBasis.value);
      const received::CheckReport report = received::checkInvoice(i, std::nullopt);
      Expected found;
      for (const received::Finding& f : report.problems) found.rules.push_back(f.rule);
      for (const received::Finding& f : report.remarks) found.remarks.push_back(remarkSubject(f.sentence));
      const auto expected = expectations().find(name);
      if (expected != expectations().end()) ++named;
      const Expected none;
      const Expected& wanted = expected == expectations().end() ? none : expected->second;
      EXPECT_EQ(found.rules, wanted.rules);
      EXPECT_EQ(found.remarks, wanted.remarks);
      expectShown(r, report);
    }
  }
  EXPECT_EQ(named, expectations().size()) << "a file of the table is no longer in the corpus";
  EXPECT_GE(files, 110u);
}

}  // namespace
