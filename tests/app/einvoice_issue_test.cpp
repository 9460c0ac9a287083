/*
 * Runs issuePrintedInvoice against a shell script that takes the place of the facturx program, and
 * checks the sentence it returns: empty when there is nothing to tell, otherwise one French line
 * in code page 437. The settings file efacture.conf decides whether the program is started at all,
 * so the tests that expect a run write it first into a fresh temporary folder.
 */
#include "app/einvoice_issue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/terminal/cp437.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

// A stand-in for facturx: a shell script that notes it ran, says `errors` and exits `status`.
std::string fakeIssuer(const testsupport::TempDir& dir, int status, const std::string& errors) {
  const std::string path = dir.path() + "/facturx-stand-in";
  dir.write("errors.txt", errors);
  // The script uses relative names, so its mark and its error text are found only when it runs
  // with dir as the working folder.
  dir.write("facturx-stand-in",
            "#!/bin/sh\ntouch ran\ncat errors.txt >&2\nexit " + std::to_string(status) + "\n");
  ::chmod(path.c_str(), 0700);
  return path;
}

TEST(EInvoiceIssueTest, WithoutTheSettingsFileNothingRuns) {
  testsupport::TempDir dir;
  EXPECT_EQ(app::issuePrintedInvoice(fakeIssuer(dir, 1, "facturx : faux\n")), "");
  EXPECT_FALSE(dir.exists("ran"));
}

TEST(EInvoiceIssueTest, IssuedOrAlreadyIssuedSaysNothing) {
  testsupport::TempDir dir;
  dir.write("efacture.conf", "siren = 732 829 320\n");
  EXPECT_EQ(app::issuePrintedInvoice(fakeIssuer(dir, 0, "")), "");
  EXPECT_TRUE(dir.exists("ran"));
}

// The box's sentence: facturx's first reason, in code page 437, whatever its exit status.
TEST(EInvoiceIssueTest, AFailureGivesFacturxFirstReason) {
  struct Case {
    int status;
    const char* errors;
    const char* sentence;
  };
  // In the first row only the first line is kept, and its "facturx : " prefix gives way to the
  // box's own opening; with status 9 and no error text, a general sentence is used.
  const Case cases[] = {
      {1,
       "facturx : clients.conf : le client « Martin Paul » n'a pas de section [Martin Paul]\n"
       "facturx : efacture.conf, ligne 2 : clé inconnue « ibna »\nfacturx : rien n'est émis.\n",
       "Facture électronique non émise : clients.conf : le client « Martin Paul » n'a pas de "
       "section [Martin Paul]"},
      {3, "facturx : factures/F-0042.xml : disque saturé ; rien n'est émis.\n",
       "Facture électronique non émise : factures/F-0042.xml : disque saturé ; rien n'est émis."},
      {4, "facturx : factures/F-0042.xml : une autre facture est déjà émise\n",
       "Facture électronique non émise : factures/F-0042.xml : une autre facture est déjà émise"},
      {9, "", "Facture électronique non émise : le programme facturx s'est arrêté anormalement"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.write("efacture.conf", "siren = 732 829 320\n");
    EXPECT_EQ(platform::cp437ToUtf8(app::issuePrintedInvoice(fakeIssuer(dir, c.status, c.errors))),
              c.sentence);
  }
}

TEST(EInvoiceIssueTest, AMissingFacturxIsNamed) {
  testsupport::TempDir dir;
  // Without this file the answer would be empty, and the absent program would go unnoticed.
  dir.write("efacture.conf", "siren = 732 829 320\n");
  EXPECT_EQ(platform::cp437ToUtf8(app::issuePrintedInvoice(dir.path() + "/absent/facturx")),
            "Facture électronique non émise : le programme facturx est introuvable (" + dir.path() +
                "/absent/facturx)");
}

}  // namespace
