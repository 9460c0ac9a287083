// The French display of a received invoice, byte for byte for the supplier's invoice of the
// checks (two VAT categories, allowance, charge, prepaid amount, notes, payment), and with its
// problems and remarks; a hostile text never reaches the terminal as control characters.
#include <gtest/gtest.h>

#include <string>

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

TEST(Display, KindsByTheirFrenchNames) {
  const std::pair<const char*, const char*> kinds[] = {
      {"380", "facture"},       {"381", "avoir"},           {"386", "facture d'acompte"},
      {"384", "facture rectificative"}, {"389", "autofacture"}, {"326", "document (code 326)"},
  };
  for (const auto& [code, name] : kinds) EXPECT_EQ(received::kindName(code), name);
}

}  // namespace
