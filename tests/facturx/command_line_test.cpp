// facturx's command line: the grammar table that --help and the manual page show, the choice of
// the operation among the options given, and every refusal a line can get, with its sentence.
#include "facturx/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace billing;
using namespace billing::facturx;

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The name as troff writes it in a manual page: "\-\-avoir".
std::string inRoff(std::string_view name) {
  std::string text;
  for (const char c : name) text += c == '-' ? std::string("\\-") : std::string(1, c);
  return text;
}

// The manual page's entry of an option: a tagged paragraph whose tag starts with its name
// (".TP" then ".B \-\-verifier", ".BI \-\-xml \" fichier\"", ".BR \-\-imprimer [ =\c").
bool hasEntry(const std::string& section, std::string_view name) {
  std::istringstream lines(section);
  bool tag = false;
  for (std::string line; std::getline(lines, line);) {
    if (tag && line.starts_with(".B") && line.find(' ') != std::string::npos &&
        line.substr(line.find(' ') + 1).starts_with(inRoff(name)))
      return true;
    tag = line == ".TP";
  }
  return false;
}

std::string names(const Request& request) {
  std::string text;
  for (const GivenOption& option : request.given)
    text += std::string(option.name) + (option.text.empty() ? "" : "=" + option.text) + " ";
  return text;
}

CommandLine read(const std::vector<const char*>& arguments,
                 std::span<const Operation> table = operations()) {
  return readCommandLine(arguments, table);
}

std::string refusalOf(const CommandLine& line) {
  if (!line.answer || line.answer->exitStatus != kRefused) return "(accepted)";
  const std::string& text = line.answer->toStderr;
  return text.substr(0, text.find('\n'));
}

Outcome nothing(const Request&) { return {}; }

// A table of the operations to come, in the shapes they take: an operation with a value and
// options that must, may or may be repeated; one whose option is another's operation; one
// whose option makes it write.
constexpr OptionSpec kNumber = {"--numero", ValueKind::Text, "un numéro", false, true};
constexpr OptionSpec kDate = {"--date", ValueKind::Date, "une date JJ/MM/AAAA"};
constexpr OptionSpec kAmount = {"--montant", ValueKind::Amount, "un montant (1234,56)", true};
constexpr OptionSpec kRate = {"--taux", ValueKind::Decimal, "un taux (5,5)", true};
constexpr OptionSpec kOutput = {"--sortie", ValueKind::Text, "un fichier PDF (ou -)"};
constexpr OptionSpec kKeep = {"--garder", ValueKind::None, {}, false, false, false, true};
constexpr OptionSpec kCredit[] = {kNumber, kDate, kAmount, kRate};
constexpr OptionSpec kPayment[] = {kDate, kAmount};
constexpr OptionSpec kReminder[] = {kOutput};
constexpr OptionSpec kRead[] = {kKeep};
constexpr Operation kFuture[] = {
    {{}, "", true, "l'émission de la facture", {}, "", nothing, true},
    {kOutput, "--sortie FICHIER.pdf", true, "--sortie", {}, "", nothing},
    {{"--avoir", ValueKind::Text, "un numéro de facture"}, "--avoir NUMÉRO --numero NUMÉRO",
     false, "--avoir", kCredit, "", nothing, true},
    {{"--encaisser", ValueKind::Text, "un numéro de facture"}, "--encaisser NUMÉRO", false,
     "--encaisser", kPayment, "", nothing, true},
    {{"--relance", ValueKind::Text, "un numéro de facture"}, "--relance NUMÉRO", false,
     "--relance", kReminder, "", nothing, true},
    {{"--lire", ValueKind::Text, "un fichier"}, "--lire FICHIER", false, "--lire", kRead, "",
     nothing},
    {{"--fec", ValueKind::Year, "une année AAAA"}, "--fec ANNEE", false, "--fec", {}, "", nothing},
};

}  // namespace

// The words of a text one blank apart, whatever the line breaks and indents between them.
std::string words(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// Every row is in --help and in facturx(1), its options with it; each option name means one
// thing wherever the table uses it; the issue, the line without an operation, comes first.
TEST(FacturXGrammar, EveryOperationAndOptionIsInTheHelpAndTheManualPage) {
  const std::string help = helpText();
  const std::string manual = fileText(BILLING_SOURCE_DIR "/man/facturx.1");
  const std::size_t start = manual.find("\n.SH OPTIONS\n");
  ASSERT_NE(start, std::string::npos);
  const std::string optionsSection = manual.substr(start, manual.find("\n.SH ", start + 1) - start);
  ASSERT_FALSE(operations().empty());
  EXPECT_TRUE(operations().front().option.name.empty());
  for (const Operation& operation : operations()) {
    SCOPED_TRACE(operation.name);
    EXPECT_NE(operation.handler, nullptr);
    // The help is filled again to 80 columns: each row's words, in their order.
    EXPECT_NE(words(help).find(words(operation.usage)), std::string::npos);
    EXPECT_NE(words(help).find(words(operation.help)), std::string::npos);
    std::vector<OptionSpec> options(operation.options.begin(), operation.options.end());
    if (!operation.option.name.empty()) options.push_back(operation.option);
    EXPECT_FALSE(operation.option.name.empty() && &operation != &operations().front());
    for (const OptionSpec& option : options) {
      SCOPED_TRACE(option.name);
      EXPECT_NE(operation.help.find(option.name), std::string::npos);
      EXPECT_TRUE(hasEntry(optionsSection, option.name))
          << "facturx(1) has no entry for it under OPTIONS";
      EXPECT_TRUE(option.value == ValueKind::None || !option.expects.empty());
      for (const OptionSpec& other : allOptions()) {
        if (other.name == option.name) {
          EXPECT_TRUE(other.value == option.value && other.valueOptional == option.valueOptional &&
                      other.repeatable == option.repeatable);
        }
      }
    }
  }
}

// The lines of today's operations, as typed, and what is run.
TEST(FacturXGrammar, TheOperationChosenAndItsValues) {
  struct Case {
    std::vector<const char*> arguments;
    std::string_view operation;  // the option of the row run
    std::string given;
  } const cases[] = {
      {{}, "", ""},
      {{"--imprimer"}, "", "--imprimer "},
      {{"--imprimer=Bureau"}, "", "--imprimer=Bureau "},
      {{"--verifier"}, "--verifier", "--verifier "},
      {{"--xml", "-"}, "--xml", "--xml=- "},
      {{"--sortie=apercu.pdf"}, "--sortie", "--sortie=apercu.pdf "},
  };
  for (const Case& c : cases) {
    const CommandLine line = read(c.arguments);
    ASSERT_FALSE(line.answer) << c.given << refusalOf(line);
    EXPECT_EQ(line.request.operation->option.name, c.operation);
    EXPECT_EQ(names(line.request), c.given);
    EXPECT_EQ(line.request.writes(), c.operation.empty()) << c.given;
  }
}

TEST(FacturXGrammar, RefusalsSayWhatIsWrongWithTheLine) {
  struct Case {
    std::vector<const char*> arguments;
    std::string refusal;
  } const cases[] = {
      {{"--inconnue"}, "facturx : option inconnue « --inconnue »"},
      {{"F-0042"}, "facturx : ce programme ne prend aucun argument (« F-0042 » refusé)"},
      {{"--xml"}, "facturx : l'option « --xml » attend une valeur"},
      {{"--xml="}, "facturx : --xml attend un fichier (ou -)"},
      {{"--sortie="}, "facturx : --sortie attend un fichier PDF (ou -)"},
      {{"--verifier", "--xml", "-"}, "facturx : --verifier et --xml s'excluent : une opération "
                                      "à la fois"},
      {{"--xml", "a", "--sortie", "b", "--verifier"},
       "facturx : --verifier, --xml et --sortie s'excluent : une opération à la fois"},
      {{"--verifier", "--verifier"}, "facturx : l'option --verifier est donnée deux fois"},
      {{"--imprimer", "--verifier"},
       "facturx : --imprimer ne va qu'avec l'émission de la facture"},
      {{"--imprimer", "--imprimer=Bureau"}, "facturx : l'option --imprimer est donnée deux fois"},
  };
  for (const Case& c : cases) {
    const CommandLine line = read(c.arguments);
    EXPECT_EQ(refusalOf(line), c.refusal);
    if (line.answer) {
      EXPECT_TRUE(
          line.answer->toStderr.ends_with("Essayez « facturx --help » pour en savoir plus.\n"));
    }
  }
}

// The shapes of the operations to come, on a table of their own: typed values, repeated
// options in order, an option that must be there, another operation's option taken as one of
// this one's, an option that makes the operation write.
TEST(FacturXGrammar, OperationsWithOptionsOfTheirOwn) {
  const CommandLine credit =
      read({"--avoir", "F-0042", "--montant", "100,5", "--numero=A-0001", "--taux", "5,5",
            "--montant", "20", "--taux", "20", "--date", "15/12/2026"},
           kFuture);
  ASSERT_FALSE(credit.answer) << refusalOf(credit);
  const Request& r = credit.request;
  EXPECT_EQ(r.operation->option.name, "--avoir");
  EXPECT_EQ(r.given.front().text, "F-0042");  // the operation's own option first
  EXPECT_EQ(r.text("--numero"), "A-0001");
  EXPECT_EQ(r.find("--date")->date, (einvoice::Date{2026, 12, 15}));
  ASSERT_EQ(r.all("--montant").size(), 2u);
  EXPECT_EQ(r.all("--montant")[0]->amount.cents, 10050);
  EXPECT_EQ(r.all("--montant")[1]->amount.cents, 2000);
  EXPECT_EQ(r.all("--taux")[0]->decimal, (einvoice::Decimal{55, 1}));
  EXPECT_EQ(r.all("--taux")[1]->decimal, (einvoice::Decimal{20, 0}));
  EXPECT_FALSE(r.text("--motif"));
  EXPECT_TRUE(r.writes());

  const CommandLine reminder = read({"--sortie", "lettre.pdf", "--relance", "F-0042"}, kFuture);
  ASSERT_FALSE(reminder.answer) << refusalOf(reminder);
  EXPECT_EQ(reminder.request.operation->option.name, "--relance");
  EXPECT_EQ(names(reminder.request), "--relance=F-0042 --sortie=lettre.pdf ");

  EXPECT_FALSE(read({"--lire", "f.xml"}, kFuture).request.writes());
  EXPECT_TRUE(read({"--lire", "f.xml", "--garder"}, kFuture).request.writes());
  EXPECT_EQ(read({"--fec", "2026"}, kFuture).request.find("--fec")->date.year, 2026);

  struct Case {
    std::vector<const char*> arguments;
    std::string refusal;
  } const refusals[] = {
      {{"--avoir", "F-0042"}, "facturx : --avoir attend aussi --numero"},
      {{"--avoir", "F-1", "--numero", "A-1", "--date", "31/02/2026"},
       "facturx : --date attend une date JJ/MM/AAAA, pas « 31/02/2026 »"},
      {{"--encaisser", "F-1", "--montant", "12,345"},
       "facturx : --montant attend un montant (1234,56), pas « 12,345 »"},
      {{"--encaisser", "F-1", "--date", "01/01/2026", "--date", "02/01/2026"},
       "facturx : l'option --date est donnée deux fois"},
      {{"--lire", "f.xml", "--date", "01/01/2026"},
       "facturx : --date ne va qu'avec --avoir ou --encaisser"},
      {{"--garder"}, "facturx : --garder ne va qu'avec --lire"},
      {{"--avoir", "F-1", "--encaisser", "F-1"},
       "facturx : --avoir et --encaisser s'excluent : une opération à la fois"},
      {{"--fec", "26"}, "facturx : --fec attend une année AAAA, pas « 26 »"},
  };
  for (const Case& c : refusals) EXPECT_EQ(refusalOf(read(c.arguments, kFuture)), c.refusal);
}
