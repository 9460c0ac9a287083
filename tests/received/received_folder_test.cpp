// The folder recues/: the name a received invoice is kept under, one file per seller and
// number whatever its form (XML or PDF), and a folder that is not one (a file, a link) refused
// with nothing written.
#include <gtest/gtest.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "received/reading.h"
#include "received/received_folder.h"
#include "received/test_files.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

received::ReceivedInvoice supplierInvoice() {
  const received::Reading r = received::readInvoice(
      receivedtests::fileBytes(std::string(RECEIVED_TEST_DATA) + "/supplier_invoice.xml"));
  EXPECT_TRUE(r.read) << r.failure;
  return r.invoice;
}

TEST(ReceivedFolder, TheSellersIdentifierInOrderOfPreference) {
  received::Party seller;
  seller.name = "Société Générale d'Élagage";
  EXPECT_EQ(received::sellerKey(seller), "Societe-Generale-d-Elagage");
  seller.identifiers.push_back({"4000001123452", "0088"});
  EXPECT_EQ(received::sellerKey(seller), "4000001123452");
  seller.vatId = "DE123456789";
  EXPECT_EQ(received::sellerKey(seller), "DE123456789");
  seller.legalId = {"732829320", "0002"};
  EXPECT_EQ(received::sellerKey(seller), "732829320");
}

TEST(ReceivedFolder, OneFilePerSellerAndNumberWhateverItsForm) {
  testsupport::TempDir dir;
  const received::ReceivedInvoice invoice = supplierInvoice();
  const std::string xml = "le XML reçu";
  const received::KeepOutcome first = received::keepReceived(invoice, xml, "xml");
  EXPECT_EQ(first.status, received::KeepStatus::Kept);
  EXPECT_EQ(first.path, "recues/732829320_FA-2026-0117.xml");
  EXPECT_EQ(dir.read(first.path), xml);
  struct stat info {};
  ASSERT_EQ(::stat("recues", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(received::keepReceived(invoice, xml, "xml").status, received::KeepStatus::AlreadyKept);
  // The same invoice as a PDF, or other bytes: another file under the same seller and number.
  const received::KeepOutcome pdf = received::keepReceived(invoice, "%PDF- la même facture", "pdf");
  EXPECT_EQ(pdf.status, received::KeepStatus::NumberTaken);
  EXPECT_EQ(pdf.path, first.path);
  EXPECT_FALSE(dir.exists("recues/732829320_FA-2026-0117.pdf"));
  EXPECT_EQ(received::keepReceived(invoice, "autre", "xml").status, received::KeepStatus::NumberTaken);
  EXPECT_EQ(dir.read(first.path), xml);
}

TEST(ReceivedFolder, AFolderThatIsNotOneIsRefused) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to a folder" : "a file");
    testsupport::TempDir dir;
    if (link) {
      ASSERT_EQ(::mkdir("ailleurs", 0700), 0);
      ASSERT_EQ(::symlink("ailleurs", "recues"), 0);
    } else {
      dir.write("recues", "");
    }
    const received::KeepOutcome kept = received::keepReceived(supplierInvoice(), "x", "xml");
    EXPECT_EQ(kept.status, received::KeepStatus::Failed);
    EXPECT_EQ(kept.errorNumber, ENOTDIR);
    EXPECT_FALSE(dir.exists("ailleurs/732829320_FA-2026-0117.xml"));
  }
}

}  // namespace
