/*
 * Lays out a small working folder on disk, with settings, invoices and payment records, and checks
 * what readBooksFolder makes of it. The TempDir comes first in each test, because the paths used
 * after it are relative. An invoice gets there by two routes: issuedFolder writes bare XML into
 * factures, while the last test issues through einvoice::Register with a summary, so the two
 * sources of the penalty rate can be told apart. A read that succeeds gives a ledger; one that
 * fails gives a status and a message instead.
 */
#include "facturx/books_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "einvoice/cii_writer.h"
#include "einvoice/document_summary.h"
#include "einvoice/register.h"
#include "facturx/command_line.h"
#include "einvoice/invoice_cases.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

// The working folder of a business with the ordinary invoice issued (supplies at 20 %, labour
// and travel at 10 %), its client's name as `client`.
void issuedFolder(testsupport::TempDir& dir, const std::string& client = "Martin Paul") {
  dir.write("efacture.conf", std::string(einvoicesamples::kBusinessConf) + "penalites_taux = 8\n");
  einvoice::EInvoice e = einvoicesamples::builtFrom(einvoicesamples::ordinary());
  // Replaced before ciiXml runs, so that the name reaches the reader through the XML.
  e.buyer.name = client;
  ::mkdir("factures", 0700);
  dir.write("factures/" + einvoice::registerName(e.number) + ".xml", einvoice::ciiXml(e));
}

TEST(BooksFolder, TheRegistersDocumentsAsTheBooksCountThem) {
  testsupport::TempDir dir;
  issuedFolder(dir);
  const einvoice::EInvoice e = einvoicesamples::builtFrom(einvoicesamples::ordinary());
  // Giving a document's number is what makes the read return its parties too; the last test gives
  // none and gets none.
  const facturx::BooksFolder folder = facturx::readBooksFolder(e.number);
  ASSERT_TRUE(folder.ledger) << folder.failure.toStderr;
  ASSERT_EQ(folder.ledger->documents().size(), 1u);
  const books::Document& d = folder.ledger->documents()[0];
  EXPECT_EQ(d.number, e.number);
  EXPECT_EQ(d.kind, books::DocumentKind::Invoice);
  EXPECT_EQ(d.issueDate, e.issueDate);
  EXPECT_EQ(d.payable, e.totals.duePayable);
  EXPECT_FALSE(d.privateClient);
  // No summary was issued along with this XML, so the rate is the 8 that issuedFolder wrote in
  // efacture.conf.
  ASSERT_TRUE(d.penaltyRate);
  EXPECT_EQ(einvoice::decimalText(*d.penaltyRate), "8");
  // Supplies are goods at 20 %; labour and travel services at 10 %; nothing lost between them.
  std::int64_t basis = 0, tax = 0;
  for (const books::VatPart& p : d.vat) {
    EXPECT_EQ(p.nature, einvoice::decimalText(p.rate) == "20" ? books::Nature::Goods
                                                              : books::Nature::Services);
    basis += p.basis.cents;
    tax += p.tax.cents;
  }
  EXPECT_EQ(basis, e.totals.taxBasis.cents);
  EXPECT_EQ(tax, e.totals.tax.cents);
  ASSERT_TRUE(folder.parties);
  EXPECT_EQ(folder.parties->second.name, "Martin Paul");
}

TEST(BooksFolder, AClientsNameCannotDriveTheTerminal) {
  testsupport::TempDir dir;
  // XML holds no escape character, but a line end and the one-character control sequence
  // introducer (U+009B) it does.
  issuedFolder(dir, "Evil\n\xC2\x9B" "31mCorp");
  const facturx::BooksFolder folder = facturx::readBooksFolder();
  ASSERT_TRUE(folder.ledger) << folder.failure.toStderr;
  // The line end and the two-byte U+009B become one blank each, hence the two blanks, while the
  // printable "31m" stays. The literal above is cut after \x9B because a hex escape would
  // otherwise take in the digits 3 and 1.
  EXPECT_EQ(folder.ledger->documents()[0].client, "Evil  31mCorp");
}

TEST(BooksFolder, WhatCannotBeReadIsNamedAndNothingIsCounted) {
  testsupport::TempDir dir;
  EXPECT_EQ(facturx::readBooksFolder().failure.status, facturx::kInvalidData);  // no settings
  issuedFolder(dir);
  // An unclosed tag next to a valid invoice: one unreadable file is enough to withhold the whole
  // ledger.
  dir.write("factures/F-9.xml", "<pas une facture");
  facturx::BooksFolder folder = facturx::readBooksFolder();
  EXPECT_FALSE(folder.ledger);
  EXPECT_EQ(folder.failure.status, facturx::kFileFailure);
  EXPECT_NE(folder.failure.toStderr.find("factures/F-9.xml : "), std::string::npos);
  ::unlink("factures/F-9.xml");
  ::mkdir("encaissements", 0700);
  // The bad invoice is deleted by now, so the failure can only come from this record, which holds
  // a type and nothing else.
  dir.write("encaissements/000001-F-1.txt", "type = encaissement\n");
  folder = facturx::readBooksFolder();
  EXPECT_FALSE(folder.ledger);
  EXPECT_NE(folder.failure.toStderr.find("encaissements/000001-F-1.txt : cet enregistrement est "
                                         "abîmé"),
            std::string::npos)
      << folder.failure.toStderr;
}

}  // namespace

namespace {

TEST(BooksFolder, WhatWasInForceAtIssueComesWithTheRegistersSummary) {
  testsupport::TempDir dir;
  dir.write("efacture.conf", std::string(einvoicesamples::kBusinessConf) + "penalites_taux = 9,5\n");
  const einvoice::EInvoice e = einvoicesamples::builtFrom(einvoicesamples::ordinary());
  einvoice::SummaryContext context;
  // 95 with one decimal is 9.5, the rate the settings spell "9,5".
  context.latePenaltyRate = einvoice::Decimal{95, 1};
  context.vatOnDebits = true;
  context.privateClient = true;
  const std::string xml = einvoice::ciiXml(e);
  einvoice::Register issued(einvoice::Register::Mode::Writing);
  ASSERT_EQ(issued.issue(einvoice::summaryOf(e, context),
                         std::vector<einvoice::IssuedFile>{{"xml", xml}})
                .status,
            einvoice::IssueStatus::Issued);
  // The rate changes afterwards: the document keeps its own.
  dir.write("efacture.conf", std::string(einvoicesamples::kBusinessConf) + "penalites_taux = 20\n");
  const facturx::BooksFolder folder = facturx::readBooksFolder();
  ASSERT_TRUE(folder.ledger) << folder.failure.toStderr;
  const books::Document& d = folder.ledger->documents().at(0);
  ASSERT_TRUE(d.penaltyRate);
  EXPECT_EQ(einvoice::decimalText(*d.penaltyRate), "9.5");
  EXPECT_TRUE(d.vatOnDebits);
  EXPECT_TRUE(d.privateClient);
  EXPECT_EQ(d.payable, e.totals.duePayable);
  EXPECT_FALSE(folder.parties);  // kept only for the document a letter is written to
}

}  // namespace
