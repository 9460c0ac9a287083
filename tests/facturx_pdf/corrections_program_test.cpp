// facturx's credit notes, deposit invoices and final invoices, run as a user runs them in a
// working folder: what is issued, every refusal with its sentence and nothing written, what
// --etat says, each kind of page, and every file through the published rules in one run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pdf_reading.h"
#include "support/process_run.h"
#include "support/temp_dir.h"
#include "working_folder.h"

namespace billing::facturx_pdf {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The saved invoice of the working folder: F-2026-0042 of 15/01/2026 on the quote D-2026-17,
// 1911,90 € HT at 20 % and 506,25 € HT at 10 %, 2851,16 € TTC.
class FacturXCorrections : public ::testing::Test {
 protected:
  FacturXCorrections() { writeSavedInvoice(folder_); }

  testsupport::ProcessResult facturx(const std::vector<std::string>& args = {}) {
    return testsupport::runProcess(FACTURX_PROGRAM, args);
  }
  // Runs facturx and expects it to issue `path`.
  void issues(const std::vector<std::string>& args, const std::string& path) {
    const testsupport::ProcessResult run = facturx(args);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, path + "\n");
  }
  std::vector<std::string> registerFiles() const {
    std::vector<std::string> names;
    if (fs::exists("factures"))
      for (const auto& e : fs::directory_iterator("factures"))
        if (!e.path().filename().string().starts_with('.'))  // the index, the unit writer's
          names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The saved invoice under another number (fac1.dat, line 8).
  void renumberSavedInvoice(const std::string& number) {
    std::string fac1 = folder_.read("fac1.dat");
    const std::size_t at = fac1.find("F-2026-0042");
    fac1.replace(at, 11, number);
    folder_.write("fac1.dat", fac1);
  }
  // Every file of the register through the published rules, in one run.
  void expectRegisterValid() {
    const std::string validator = validatorPath();
    if (validator.empty() || !fs::exists(validator))
      GTEST_SKIP() << "the e-invoice validator is not there: the issued files were not checked "
                      "against the published rules";
    std::vector<std::string> files;
    for (const std::string& name : registerFiles())
      if (!name.ends_with(".fiche")) files.push_back("factures/" + name);
    const testsupport::ProcessResult verdict = testsupport::runProcess(validator, files);
    EXPECT_EQ(verdict.status, 0) << verdict.output << verdict.errors;
    EXPECT_NE(verdict.output.find(std::to_string(files.size()) + " passed, 0 failed"),
              std::string::npos)
        << verdict.output;
  }
  // Each of `lines` is a whole line of `text` (--etat's lines of today's payments and dates
  // are left out).
  static void expectLines(const std::string& text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      EXPECT_NE(("\n" + text).find("\n" + line + "\n"), std::string::npos) << line << "\n" << text;
  }
  testsupport::TempDir folder_;
};

TEST_F(FacturXCorrections, CreditNotesWholeOrInPartNeverMoreThanRemains) {
  issues({}, "factures/F-2026-0042.xml");
  const std::vector<std::string> credit = {"--avoir", "F-2026-0042", "--date", "20/01/2026"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = credit;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  issues(with({"--numero", "A-2026-0001", "--montant", "100", "--taux", "20", "--montant",
               "50,5", "--taux", "10", "--motif", "Remise accordée après la pose"}),
         "factures/A-2026-0001.xml");
  // The register's summary names the client as its invoice's does, for the books.
  EXPECT_NE(folder_.read("factures/A-2026-0001.fiche").find("\nclient=Martin Paul\n"),
            std::string::npos);
  const std::string partialXml = folder_.read("factures/A-2026-0001.xml");
  EXPECT_NE(partialXml.find("<ram:TypeCode>381</ram:TypeCode>"), std::string::npos);
  EXPECT_NE(partialXml.find("<ram:GrandTotalAmount>175.55</ram:GrandTotalAmount>"),
            std::string::npos);

  // Refused, nothing written: 455,75 € HT remain at 10 %, 2267,65 € HT in all.
  const std::vector<std::string> before = registerFiles();
  struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string sentence;
  } const refusals[] = {
      {with({"--numero", "A-2026-0002", "--montant", "455,76", "--taux", "10"}), 1,
       "au taux de 10 %, l'avoir de 455,76 € HT dépasse ce qui reste à créditer de la facture "
       "F-2026-0042 à ce taux : 455,75 € HT"},
      {with({"--numero", "A-2026-0002", "--montant", "2000", "--taux", "20", "--montant", "300",
             "--taux", "10"}),
       1,
       "l'avoir de 2300,00 € HT dépasse ce qui reste à créditer de la facture F-2026-0042 : "
       "2267,65 € HT après ses avoirs"},
      {with({"--numero", "A-2026-0002", "--montant", "10", "--taux", "5,5"}), 1,
       "le taux de TVA de 5,5 % n'est pas un taux de la facture F-2026-0042 (20 %, 10 %)"},
      {{"--avoir", "F-2026-0099", "--numero", "A-2026-0002"}, 1,
       "la facture F-2026-0099 n'est pas dans le registre factures/"},
      {with({"--numero", "A-2026-0002", "--montant", "10"}), 2,
       "chaque --montant va avec un --taux : un montant hors TVA par taux de la facture"},
      {{"--avoir", "F-2026-0042", "--numero", "A-2026-0002", "--date", "14/01/2026"}, 1,
       "l'avoir ne peut pas être daté d'avant la facture F-2026-0042 (15/01/2026)"},
      {with({"--numero", "A 2026"}), 1,
       "--numero : le numéro de facture « A 2026 » ne convient pas : 35 caractères au plus, "
       "lettres sans accent, chiffres et + - _ / seulement, sans espace"},
      {with({"--numero", "A-2026-0002", "--motif", "Erreur\x01"}), 1,
       "--motif : le texte n'est pas de l'UTF-8 ou contient un caractère de contrôle"},
  };
  for (const Refusal& r : refusals) {
    const testsupport::ProcessResult run = facturx(r.args);
    EXPECT_EQ(run.status, r.status) << r.sentence;
    EXPECT_EQ(run.errors, "facturx : " + r.sentence + " ; rien n'est émis.\n");
    EXPECT_EQ(registerFiles(), before);
  }

  // Without amounts: what remains, one line per rate; then nothing remains.
  issues(with({"--numero", "A-2026-0002", "--motif", "Chantier annulé"}),
         "factures/A-2026-0002.xml");
  EXPECT_EQ(facturx(with({"--numero", "A-2026-0003"})).errors,
            "facturx : la facture F-2026-0042 est déjà entièrement créditée par ses avoirs ; rien "
            "n'est émis.\n");
  // The same credit note again changes nothing.
  const testsupport::ProcessResult again =
      facturx(with({"--numero", "A-2026-0002", "--motif", "Chantier annulé"}));
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_NE(again.output.find("déjà émise à l'identique"), std::string::npos);

  expectLines(facturx({"--etat", "F-2026-0042"}).output,
              {"Facture F-2026-0042 du 15/01/2026 — Martin Paul",
               "  Avoirs                   2 851,16 €",
               "    A-2026-0001 du 20/01/2026 : 175,55 €",
               "    A-2026-0002 du 20/01/2026 : 2 675,61 €", "  Reste dû                     0,00 €"});
  expectLines(facturx({"--etat", "A-2026-0001"}).output,
              {"Avoir A-2026-0001 du 20/01/2026 — Martin Paul", "  Sur la facture     F-2026-0042"});
  const std::string page = pageText("factures/A-2026-0001.pdf");
  for (const char* text : {"AVOIR", "Avoir sur la facture F-2026-0042 du 15/01/2026",
                           "Motif : Remise accordée après la pose", "175,55 €"})
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  expectRegisterValid();
}

TEST_F(FacturXCorrections, DepositsOnAQuoteAreDeductedOnceByTheFinalInvoice) {
  const testsupport::ProcessResult first =
      facturx({"--acompte", "--numero", "F-2026-0040", "--devis", "D-2026-17", "--montant", "500",
               "--date", "05/01/2026"});
  ASSERT_EQ(first.status, 0) << first.errors;
  // At 10 %, 454,54 € HT give 499,99 € and 454,55 € give 500,01 €: the cent below, said.
  EXPECT_EQ(first.errors,
            "facturx : aucun montant hors TVA ne donne exactement 500,00 € TTC au taux de 10 % : "
            "l'acompte émis est de 499,99 € TTC\n");
  issues({"--acompte", "--numero", "F-2026-0041", "--devis", "D-2026-17", "--pourcentage", "10",
          "--total-devis", "2851,16", "--taux", "20", "--date", "10/01/2026"},
         "factures/F-2026-0041.xml");
  EXPECT_NE(pageText("factures/F-2026-0041.pdf").find("FACTURE D'ACOMPTE"), std::string::npos);
  EXPECT_NE(folder_.read("factures/F-2026-0041.fiche").find("\nclient=Martin Paul\n"),
            std::string::npos);
  EXPECT_NE(folder_.read("factures/F-2026-0041.xml").find("<ram:TypeCode>386</ram:TypeCode>"),
            std::string::npos);

  // The saved invoice names the quote: it is checked, then issued, as the final invoice.
  EXPECT_EQ(facturx({"--verifier"}).output,
            "Tout est prêt : la facture « F-2026-0042 » peut être émise ; facture définitive, elle "
            "déduit les acomptes F-2026-0040, F-2026-0041 (785,11 € TTC).\n");
  issues({}, "factures/F-2026-0042.xml");
  const std::string finalXml = folder_.read("factures/F-2026-0042.xml");
  for (const char* text : {"<ram:ID>M4</ram:ID>", "<ram:GrandTotalAmount>2851.16<",
                           "<ram:TotalPrepaidAmount>785.11<", "<ram:DuePayableAmount>2066.05<",
                           "<ram:IssuerAssignedID>F-2026-0040<",
                           "<ram:IssuerAssignedID>F-2026-0041<"})
    EXPECT_NE(finalXml.find(text), std::string::npos) << text;
  const std::string page = pageText("factures/F-2026-0042.pdf");
  for (const char* text : {"Acompte F-2026-0040 du 05/01/2026 −499,99 €",
                           "Acompte F-2026-0041 du 10/01/2026 −285,12 €",
                           "Reste à payer 2 066,05 €"})
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  expectLines(facturx({"--etat", "F-2026-0042"}).output,
              {"Facture (solde après acomptes) F-2026-0042 du 15/01/2026 — Martin Paul",
               "    acompte F-2026-0040 du 05/01/2026 déduit : 499,99 €",
               "    acompte F-2026-0041 du 10/01/2026 déduit : 285,12 €",
               "  Reste dû                 2 066,05 €"});
  expectLines(facturx({"--etat", "F-2026-0040"}).output,
              {"Facture d'acompte F-2026-0040 du 05/01/2026 — Martin Paul",
               "  Déduit par         F-2026-0042"});
  // Issued again, the final invoice is the same one.
  EXPECT_NE(facturx().output.find("déjà émise à l'identique"), std::string::npos);

  // A second final invoice on the same quote deducts nothing more.
  renumberSavedInvoice("F-2026-0043");
  issues({}, "factures/F-2026-0043.xml");
  const std::string secondXml = folder_.read("factures/F-2026-0043.xml");
  EXPECT_EQ(secondXml.find("TotalPrepaidAmount"), std::string::npos);
  EXPECT_NE(secondXml.find("<ram:ID>M1</ram:ID>"), std::string::npos);
  expectRegisterValid();
}

}  // namespace
}  // namespace billing::facturx_pdf
