/*
 * Checks the payment reminder by turning it into a PDF and reading the page back as text.
 * lateLetter() builds one complete letter; each test hands it, whole or with fields emptied, to
 * reminderPagePdf, writes the bytes to relance.pdf in a temp dir and searches the extracted text.
 * Amounts go in as cents and are looked for in French notation, so one search covers both the
 * value and its formatting.
 */
#include "facturx_pdf/reminder_page.h"

#include <gtest/gtest.h>

#include "pdf_reading.h"
#include "support/temp_dir.h"

namespace billing::facturx_pdf {
namespace {

ReminderLetter lateLetter() {
  ReminderLetter l;
  l.seller.name = "Menuiserie Leroy";
  l.seller.addressLines = {"12 rue des Artisans"};
  l.seller.postcode = "69003";
  l.seller.town = "Lyon";
  l.seller.siren = "732829320";
  l.seller.vatId = "FR44732829320";
  l.advertLine = "Escaliers et agencements sur mesure";
  l.buyer.name = "Dupont SA";
  l.buyer.addressLines = {"4 avenue Foch"};
  l.buyer.postcode = "75016";
  l.buyer.town = "Paris";
  l.date = {2027, 3, 2};
  l.invoiceNumber = "F-0042";
  l.invoiceDate = {2027, 1, 1};
  l.dueDate = {2027, 1, 31};
  // Agrees with the dates above: 31 January to 2 March 2027 is 28 + 2 = 30 days.
  l.daysLate = 30;
  l.invoiceTotal = {120000};
  l.paid = {60000};
  l.remaining = {60000};
  l.penalty = {674};
  l.indemnity = {4000};
  l.penaltyRate = "10";
  l.iban = "FR7630006000011234567890189";
  l.bic = "AGRIFRPP";
  return l;
}

TEST(ReminderPage, OnePageThatStatesWhatIsDueAndHowToPay) {
  testsupport::TempDir dir;
  dir.write("relance.pdf", reminderPagePdf(lateLetter()));
  // Setting KEEP_REMINDER to a path keeps a copy of the page to look at. The source is a relative
  // name, so the temp dir has to be the current directory.
  if (const char* keep = std::getenv("KEEP_REMINDER")) std::filesystem::copy_file("relance.pdf", keep, std::filesystem::copy_options::overwrite_existing);
  // The line breaks around the pattern make the count exact: "Pages: 1" matches, "Pages: 12" does
  // not.
  EXPECT_TRUE(std::regex_search(testing::toolOutput("pdfinfo", {"relance.pdf"}),
                                std::regex("\nPages: +1\n")));
  const std::string text = testing::pageText("relance.pdf");
  for (const char* said :
       {"Menuiserie Leroy", "Dupont SA", "4 avenue Foch", "75016 Paris", "Le 02/03/2027",
        "Relance : facture n° F-0042 impayée", "du 01/01/2027, échue le 31/01/2027",
        "(30 jours de retard)", "Montant de la facture 1 200,00 €", "Déjà réglé −600,00 €",
        "Reste dû sur la facture 600,00 €", "Pénalités de retard (10 % l'an, 30 jours) 6,74 €",
        "Indemnité forfaitaire pour frais de recouvrement 40,00 €", "Total à régler 646,74 €",
        "IBAN FR76 3000 6000 0112 3456 7890 189 (BIC AGRIFRPP)", "la référence F-0042",
        "Escaliers et agencements sur mesure", "SIREN 732 829 320"})
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
}

TEST(ReminderPage, APrivateClientIsAskedNoIndemnityAndNoRateMeansNoPenaltyLine) {
  ReminderLetter l = lateLetter();
  // With indemnity and penalty emptied, the total falls back to the 60000 cents still owed, hence
  // 600,00 € below instead of 600 + 6,74 + 40 = 646,74 €.
  l.indemnity = {};
  l.penalty = {};
  l.penaltyRate.clear();
  l.iban.clear();
  testsupport::TempDir dir;
  dir.write("relance.pdf", reminderPagePdf(l));
  const std::string text = testing::pageText("relance.pdf");
  EXPECT_EQ(text.find("Indemnité"), std::string::npos);
  EXPECT_EQ(text.find("Pénalités de retard"), std::string::npos);
  EXPECT_EQ(text.find("IBAN"), std::string::npos);
  EXPECT_NE(text.find("Total à régler 600,00 €"), std::string::npos) << text;
}

}  // namespace
}  // namespace billing::facturx_pdf
