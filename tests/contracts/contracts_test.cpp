// Each contract is read the way its program writes it: what billing builds, the program parses
// as meant, and what the program answers, billing reads back.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "contracts/billing_print.h"
#include "contracts/facturx.h"
#include "contracts/prn2pdf.h"
#include "prn2pdf/command_line.h"

using namespace billing;

namespace {

TEST(Prn2pdfContract, TheOnePageLineIsParsedAsTheDocumentsPage) {
  // The empty string asks for no printer and must come back as an absent value, not as an empty
  // name; the other two must come back unchanged.
  for (const std::string printer : {"", "Bureau", "*"}) {
    SCOPED_TRACE(printer);
    const std::vector<std::string> line = contracts::prn2pdf::onePageCommandLine(
        "Facture « F-0042 »", "2026-01-15T10:00:00", printer);
    ASSERT_EQ(line.front(), "prn2pdf");
    std::vector<const char*> arguments;
    // Element 0 is the program's name, which the parser is not given. The pointers borrow from the
    // strings in line, so line must stay unchanged until the parse is done.
    for (std::size_t i = 1; i < line.size(); ++i) arguments.push_back(line[i].c_str());
    const prn2pdf::Request request = prn2pdf::readCommandLine(arguments);
    // A set answer means the parser replied instead of accepting the job; the message reads it
    // only on failure, when it exists.
    ASSERT_FALSE(request.answer) << request.answer->toStderr;
    EXPECT_TRUE(request.pdf.onePage);
    EXPECT_EQ(request.pdf.title, "Facture « F-0042 »");
    EXPECT_EQ(request.pdf.creationDate, "2026-01-15T10:00:00");
    EXPECT_EQ(request.input, "-");
    EXPECT_EQ(request.output, "-");
    EXPECT_EQ(request.printer, printer.empty() ? std::nullopt : std::optional(printer));
  }
}

TEST(FacturxContract, AnIssuedLineIsReadBackWithItsPage) {
  for (const bool already : {false, true}) {
    const std::optional<contracts::facturx::Issued> issued = contracts::facturx::readIssued(
        contracts::facturx::issuedLine("factures/F-2026-0042.xml", already));
    ASSERT_TRUE(issued);
    EXPECT_EQ(issued->xml, "factures/F-2026-0042.xml");
    // Only the XML path is handed to issuedLine: the page's path is that path with .pdf in place
    // of .xml.
    EXPECT_EQ(issued->page, "factures/F-2026-0042.pdf");
    EXPECT_EQ(issued->alreadyIssued, already);
  }
  // None of these is an issued line: no text, a bare line end, an extension without a name, a path
  // that does not end in .xml, an ordinary sentence. Each must give no value rather than a made-up
  // path.
  for (const char* output : {"", "\n", ".xml\n", "factures/F-0042.pdf\n", "Tout est prêt\n"}) {
    SCOPED_TRACE(output);
    EXPECT_FALSE(contracts::facturx::readIssued(output));
  }
  // The program's prefix and the lines after the first are dropped, while a semicolon inside the
  // reason does not cut it.
  EXPECT_EQ(contracts::facturx::firstReason("facturx : disque saturé ; rien n'est émis.\nfacturx : x\n"),
            "disque saturé ; rien n'est émis.");
}

TEST(BillingPrintContract, EveryEndIsPrintedOrOneSentenceNamingThePrinter) {
  namespace sender = contracts::billing_print;
  const std::string refused = "L'imprimante « Bureau » a refusé le document.";
  // startError is an errno value, 0 when the program could be started. A status of -1 beside 0 is
  // read as an abnormal stop, and so is kNotPrinted with empty errors, which leaves no sentence to
  // show.
  const struct {
    int startError;
    int status;
    std::string errors;
    bool printed;
    std::string sentence;
    std::string serviceSaid;
  } cases[] = {
      {0, sender::kPrinted, "", true, "", ""},
      {0, sender::kNotPrinted, sender::notPrintedText(refused, "client-error-not-possible"), false,
       refused, "client-error-not-possible"},
      {0, sender::kNotPrinted, sender::notPrintedText(refused, ""), false, refused, ""},
      {0, sender::kUnreadable, "billing-print : page.pdf n'est pas un PDF\n", false,
       "Le document n'a pas été envoyé à l'imprimante « Bureau » : page.pdf n'est pas un PDF.", ""},
      {ENOENT, -1, "", false,
       "Le document n'a pas été envoyé à l'imprimante « Bureau » : le programme billing-print "
       "est introuvable.",
       ""},
      {EACCES, -1, "", false,
       "Le document n'a pas été envoyé à l'imprimante « Bureau » : le programme billing-print "
       "ne peut pas être lancé.",
       ""},
      {0, -1, "", false,
       "Le document n'a pas été envoyé à l'imprimante « Bureau » : le programme billing-print "
       "s'est arrêté anormalement.",
       ""},
      {0, sender::kNotPrinted, "", false,
       "Le document n'a pas été envoyé à l'imprimante « Bureau » : le programme billing-print "
       "s'est arrêté anormalement.",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errors + " / " + std::to_string(c.status));
    const sender::Answer answer = sender::readAnswer(c.startError, c.status, c.errors, "Bureau");
    EXPECT_EQ(answer.printed, c.printed);
    EXPECT_EQ(answer.sentence, c.sentence);
    EXPECT_EQ(answer.serviceSaid, c.serviceSaid);
  }
  EXPECT_EQ(sender::printerNamed(sender::kDefaultDestination), "l'imprimante par défaut");
}

}  // namespace
