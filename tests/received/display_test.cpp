// The French display of a received invoice, byte for byte for the supplier's invoice of the
// checks (two VAT categories, allowance, charge, prepaid amount, notes, payment), and with its
// problems and remarks; a hostile text never reaches the terminal as control characters.
#include <gtest/gtest.h>

#include <string>

#include "einvoice/cii_writer.h"
#include "einvoice/invoice_cases.h"
#include "received/checks.h"
#include "received/display.h"
#include "received/reading.h"
#include "received/terminal_text.h"
#include "received/test_files.h"
#include "support/golden.h"

using namespace billing;

namespace {

std::string supplierInvoice() {
  return receivedtests::fileBytes(std::string(RECEIVED_TEST_DATA) + "/supplier_invoice.xml");
}

std::string shown(const std::string& xml, const std::optional<received::Recipient>& us = {}) {
  const received::Reading r = received::readInvoice(xml);
  EXPECT_TRUE(r.read) << r.failure;
  return received::displayText(r, received::checkInvoice(r.invoice, us));
}

TEST(Display, TheSupplierInvoiceAsShown) {
  EXPECT_TRUE(testsupport::matchesGolden(shown(supplierInvoice()), "received/supplier_invoice.txt"));
}

TEST(Display, ProblemsAndRemarksFollowTheInvoice) {
  std::string xml = supplierInvoice();
  xml.replace(xml.find("<ram:GrandTotalAmount>144.00"), 28, "<ram:GrandTotalAmount>145.00");
  EXPECT_TRUE(testsupport::matchesGolden(shown(xml, received::Recipient{"552100554", ""}),
                                         "received/supplier_invoice_problems.txt"));
}

// A name carrying a terminal command (the 8-bit CSI, which XML allows where it refuses ESC), a
// line break, a next-line control and a right-to-left override, and a line text far wider
// than the terminal: blanks in their place, every line within 80 columns.
TEST(Display, TextsFromTheFileCannotSteerTheTerminal) {
  std::string xml = supplierInvoice();
  xml.replace(xml.find("Atelier Dupont"), 14, "Atelier&#x9B;2J&#xA;&#x85;Dup&#x202E;ont");
  xml.replace(xml.find("Robinet thermostatique"), 22, std::string(300, 'x'));
  const std::string text = shown(xml);
  for (const char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  for (const char* control : {"\u009B", "\u0085", "\u202E"}) EXPECT_EQ(text.find(control), std::string::npos);
  EXPECT_NE(text.find("Vendeur : Atelier 2J Dup ont"), std::string::npos) << text;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(received::columnsOf(text.substr(start, end - start)), received::kDisplayColumns);
}

// The user's guide shows this display: its example is the program's, line for line, where it
// does not leave lines out ("...").
TEST(Display, TheGuidesExampleIsWhatTheProgramShows) {
  std::string xml = supplierInvoice();
  xml.replace(xml.find("<ram:GrandTotalAmount>144.00"), 28, "<ram:GrandTotalAmount>145.00");
  const std::string text = shown(xml);
  const std::string readme = receivedtests::fileBytes(std::string(RECEIVED_TEST_DATA) + "/../../../README.md");
  const std::size_t section = readme.find("### Lire une facture électronique reçue");
  ASSERT_NE(section, std::string::npos);
  const std::size_t start = readme.find("\n\n    Facture n° FA-2026-0117", section) + 2;
  const std::size_t end = readme.find("\n\n", readme.find("BR-CO-16", start));
  std::size_t searchFrom = 0;
  std::size_t at = start;
  int compared = 0;
  while (at < end) {
    const std::size_t next = readme.find('\n', at);
    std::string line = readme.substr(at, next - at);
    at = next + 1;
    if (line.size() >= 4) line = line.substr(4);
    if (line == "...") continue;
    const std::size_t found = text.find(line + "\n", searchFrom);
    EXPECT_NE(found, std::string::npos) << "README: " << line;
    if (found != std::string::npos) searchFrom = found + line.size();
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// The lines of a display, each within the terminal's width.
std::vector<std::string> screenLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
    EXPECT_LE(received::columnsOf(lines.back()), received::kDisplayColumns) << lines.back();
  }
  return lines;
}

// An ordinary invoice fits the terminal above the prompt, 24 lines of 80 columns, so that its
// top is still on the screen when the program ends. Ordinary is what a small business issues
// and receives most days: one or two lines, the three notes a French invoice carries (late
// penalties, the recovery indemnity, the early-payment discount), a payment by transfer.
// - The invoice this program issues, read by its buyer (so no remark that it is not ours).
// - From the corpus, the German set's simple invoice ("Einfach": two lines, terms, two
//   notes), with a due date and with a negative amount due, in CII, UBL and Factur-X; and the
//   standard's short examples: a one-line subscription with a freight charge (CII example 3)
//   and a one-line credit note with its exemption reason. Left out as not ordinary: the
//   German administration's profile (routing and contact details of both parties), and the
//   cases made to be long (insurance texts, rents, corrections, the full model).
TEST(Display, AnOrdinaryInvoiceFitsTheScreen) {
  invoicing::Invoice issued = einvoicesamples::bare("F-2026-0118");
  issued.supplies[0] = {"Robinet thermostatique", 50, 2};
  issued.suppliesVatPercent = 20;
  issued.labourRate1 = 45;
  issued.labourHours1 = 1.5;
  issued.labourVatPercent = 10;
  const std::string text = shown(einvoice::ciiXml(einvoicesamples::builtFrom(issued)),
                                 received::Recipient{"552100554", ""});
  for (const char* note : {"Note (PMD)", "Note (PMT)", "Note (AAB)", "IBAN FR76", "Montant à payer"})
    EXPECT_NE(text.find(note), std::string::npos) << note << "\n" << text;
  EXPECT_LE(screenLines(text).size(), 24u) << text;

  if (receivedtests::corpusDir().empty()) GTEST_SKIP() << "no corpus beside the repository";
  for (const char* name :
       {"xml-rechnung/cii/EN16931_Einfach.cii.xml", "xml-rechnung/ubl/EN16931_Einfach.ubl.xml",
        "xml-rechnung/factur-x/EN16931_Einfach.pdf",
        "xml-rechnung/cii/EN16931_Einfach_DueDate.cii.xml",
        "xml-rechnung/ubl/EN16931_Einfach_DueDate.ubl.xml",
        "xml-rechnung/factur-x/EN16931_Einfach_DueDate.pdf",
        "xml-rechnung/cii/EN16931_Einfach_negativePaymentDue.cii.xml",
        "xml-rechnung/ubl/EN16931_Einfach_negativePaymentDue.ubl.xml",
        "xml-rechnung/factur-x/EN16931_Einfach_negativePaymentDue.pdf",
        "cen/cii/CII_example3.xml", "cen/ubl/ubl-tc434-creditnote1.xml"}) {
    SCOPED_TRACE(name);
    const std::string file = receivedtests::fileBytes(receivedtests::corpusDir() + "/" + name);
    ASSERT_FALSE(file.empty());
    const std::string corpusText = shown(file);
    EXPECT_LE(screenLines(corpusText).size(), 24u) << corpusText;
  }
}

// Lines break where French typography allows: never before a euro sign, a per cent sign or
// a high punctuation mark, nor inside quotes' blanks; where no other blank will do, the kept
// one breaks rather than a word.
TEST(Display, LinesBreakWhereFrenchTypographyAllows) {
  const struct {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Escompte soit 57,02 €, à déduire", 19, {"Escompte soit", "57,02 €, à déduire"}},
      {"au taux de 2 % par mois", 12, {"au taux de", "2 % par mois"}},
      {"Pénalités de retard : trois fois", 20, {"Pénalités de", "retard : trois fois"}},
      {"le taux « légal » dû", 10, {"le taux", "« légal »", "dû"}},
      {"ab :c", 3, {"ab", ":c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(received::wrapped(c.text, c.width), c.lines) << c.text;
}

TEST(Display, KindsByTheirFrenchNames) {
  const std::pair<const char*, const char*> kinds[] = {
      {"380", "facture"},       {"381", "avoir"},           {"386", "facture d'acompte"},
      {"384", "facture rectificative"}, {"389", "autofacture"}, {"326", "document (code 326)"},
  };
  for (const auto& [code, name] : kinds) EXPECT_EQ(received::kindName(code), name);
}

}  // namespace
