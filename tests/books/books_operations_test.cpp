/*
 * Runs the operations a user asks of the books, in a temporary folder: recording and cancelling a
 * payment, writing the accounting file, writing a reminder. The tests start from lateRegister, an
 * in-memory Ledger, and compare the Outcome (status, toStdout, toStderr) with the files left on
 * disk. A refusal has to leave no file behind, so exists is checked after it. A Ledger does not
 * follow what is written: to see a new payment, a test builds another from readRecords.
 */
#include "facturx/books_operations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "book_cases.h"
#include "books/payment_file.h"
#include "support/temp_dir.h"

using namespace bookcases;
using namespace billing::facturx;

namespace {

// F-1 comes to 1 200.00 and A-1 credits 12.00 of it, which leaves the 1 188.00 that the messages
// below quote.
Ledger lateRegister(std::vector<PaymentRecord> records = {}) {
  Document f1 = invoice("F-1", day(1, 1), "Dupont SA", {part(Nature::Services, "20", 100000)});
  // Due on 31 January, so a reminder of 2 March is 28 + 2 = 30 days late.
  f1.dueDate = day(31, 1);
  return Ledger({f1, creditNote("A-1", day(5, 1), "F-1", "Dupont SA",
                                {part(Nature::Services, "20", 1000)})},
                std::move(records));
}

TEST(BooksOperations, APaymentIsWrittenOnceOrRefusedWritingNothing) {
  testsupport::TempDir dir;
  const Ledger ledger = lateRegister();
  // 2 000.00 against 1 188.00 due. The refusal comes before the folder is created, as the exists
  // check shows.
  const Outcome refused = recordPayment(ledger, payment("F-1", day(2, 2), 200000, 0), "encaissements");
  EXPECT_EQ(refused.status, kInvalidData);
  EXPECT_NE(refused.toStderr.find("dépasse ce qui reste dû"), std::string::npos);
  EXPECT_FALSE(dir.exists("encaissements"));
  // The sequence passed is 0; the number 000001 in the file name is given when the record is
  // written. What stays due is 1 188.00 - 500.00 = 688.00.
  const Outcome done = recordPayment(ledger, payment("F-1", day(2, 2), 50000, 0), "encaissements");
  EXPECT_EQ(done.status, kIssued) << done.toStderr;
  EXPECT_EQ(done.toStdout,
            "Encaissement de 500,00 € du 02/02/2027 enregistré sur « F-1 » "
            "(encaissements/000001-F-1.txt) ; reste dû : 688,00 €.\n");
  const Ledger after = lateRegister(readRecords().records);
  // Dated the 10th but recorded the 9th: recorded plays the part of today, so the cancellation
  // lies in the future.
  PaymentRecord tomorrow = reversal("F-1", day(2, 2), 50000, day(10, 2), 0);
  tomorrow.recorded = day(9, 2);
  EXPECT_NE(recordReversal(after, tomorrow, "encaissements").toStderr.find("après aujourd'hui"),
            std::string::npos);
  const Outcome reversed =
      recordReversal(after, reversal("F-1", day(2, 2), 50000, day(9, 2), 0), "encaissements");
  EXPECT_EQ(reversed.toStdout,
            "Encaissement de 500,00 € du 02/02/2027 sur « F-1 » annulé le 09/02/2027 "
            "(encaissements/000002-F-1.txt) ; reste dû : 1 188,00 €.\n");
  // The payment and its accepted reversal; the refused one has left no record.
  EXPECT_EQ(readRecords().records.size(), 2u);
}

TEST(BooksOperations, FinancialYearsEndingOnTheirClosingDay) {
  const auto year = financialYear(2027, 12, 31);
  ASSERT_TRUE(year);
  EXPECT_EQ(year->first, day(1, 1));
  EXPECT_EQ(year->last, day(31, 12));
  // A year closed on 30 June 2027 opens on 1 July of the year before.
  const auto june = financialYear(2027, 6, 30);
  ASSERT_TRUE(june);
  EXPECT_EQ(june->first, day(1, 7, 2026));
  // 2027 has no 29 February and April no 31st, so there is no such closing day and no year is
  // returned.
  EXPECT_FALSE(financialYear(2027, 2, 29));
  EXPECT_FALSE(financialYear(2027, 4, 31));
}

TEST(BooksOperations, TheAccountingFileIsWrittenWholeOrNotAtAll) {
  testsupport::TempDir dir;
  const Outcome written = writeAccountingFile(lateRegister({payment("F-1", day(2, 2), 50000, 1)}),
                                              FecAccounts{}, "732829320", *financialYear(2027, 12, 31));
  EXPECT_EQ(written.status, kIssued) << written.toStderr;
  // Three entries: the invoice, the credit note and the payment. Finding the text at position 0
  // with rfind tests a prefix, whatever follows it.
  EXPECT_EQ(written.toStdout.rfind("732829320FEC20271231.txt : 3 écritures du 01/01/2027 au "
                                   "31/12/2027",
                                   0),
            0u)
      << written.toStdout;
  EXPECT_NE(dir.read("732829320FEC20271231.txt").find("JournalCode\tJournalLib"), std::string::npos);
  // 1.00 plus 0.20 of VAT makes 1.20; the extra cent makes the entry unbalanced.
  Document wrong = invoice("F-2", day(1, 1), "X", {part(Nature::Goods, "20", 100)});
  wrong.payable.cents += 1;
  // Another company number gives another file name, so the file written above cannot upset the
  // exists check.
  const Outcome refused = writeAccountingFile(Ledger({wrong}, {}), FecAccounts{}, "552100554",
                                              *financialYear(2027, 12, 31));
  EXPECT_EQ(refused.status, kInvalidData);
  EXPECT_NE(refused.toStderr.find("le fichier des écritures n'est pas écrit"), std::string::npos);
  EXPECT_FALSE(dir.exists("552100554FEC20271231.txt"));
}

TEST(BooksOperations, AReminderOnlyForALateDocumentKeptUnderANameOfItsOwn) {
  testsupport::TempDir dir;
  ReminderSetting setting;
  setting.seller.name = "Menuiserie Leroy";
  setting.seller.siren = "732829320";
  billing::einvoice::Party buyer;
  buyer.name = "Dupont SA";
  const Ledger ledger = lateRegister();
  // The last case falls on the due date itself, which does not yet count as late.
  const struct {
    const char* number;
    Date day;
    const char* says;
  } refusals[] = {
      {"F-9", day(2, 3), "aucune facture « F-9 »"},
      {"A-1", day(2, 3), "est un avoir"},
      {"F-1", day(31, 1), "n'est pas encore échue (échéance le 31/01/2027)"},
  };
  for (const auto& r : refusals) {
    const Outcome o = writeReminder(ledger, r.number, buyer, setting, r.day, "");
    EXPECT_EQ(o.status, kInvalidData);
    EXPECT_NE(o.toStderr.find(r.says), std::string::npos) << o.toStderr;
  }
  // The payment is exactly the 1 188.00 due, so nothing is left to claim.
  EXPECT_NE(writeReminder(lateRegister({payment("F-1", day(2, 2), 118800, 1)}), "F-1", buyer,
                          setting, day(2, 3), "")
                .toStderr.find("est réglée"),
            std::string::npos);
  EXPECT_FALSE(dir.exists("relances"));

  const Outcome first = writeReminder(ledger, "F-1", buyer, setting, day(2, 3), "");
  EXPECT_EQ(first.status, kIssued) << first.toStderr;
  EXPECT_EQ(first.toStdout,
            "Relance de la facture « F-1 » : 1 188,00 € dus, 30 jours de retard ; écrite dans "
            "relances/F-1-20270302.pdf.\n");
  // Same invoice, same day: the kept letter takes the suffix -2 instead of replacing the first,
  // and the path given last receives an identical copy.
  const Outcome second = writeReminder(ledger, "F-1", buyer, setting, day(2, 3), "copie.pdf");
  EXPECT_NE(second.toStdout.find("relances/F-1-20270302-2.pdf et copie.pdf"), std::string::npos);
  EXPECT_EQ(dir.read("copie.pdf"), dir.read("relances/F-1-20270302-2.pdf"));
  EXPECT_TRUE(dir.read("copie.pdf").starts_with("%PDF-"));
  // A link is refused as a destination by what it is, even though its target could be written to.
  ASSERT_EQ(::symlink("/dev/null", "lien.pdf"), 0);
  const Outcome link = writeReminder(ledger, "F-1", buyer, setting, day(2, 3), "lien.pdf");
  EXPECT_EQ(link.status, kFileFailure);
  EXPECT_NE(link.toStderr.find("n'est pas un fichier ordinaire"), std::string::npos);
}

}  // namespace
