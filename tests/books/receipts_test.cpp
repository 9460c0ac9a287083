/*
 * Checks that receiptsBook picks a period's payments out of a ledger and sorts them by date,
 * reversals as negative amounts, and that receiptsCsv writes them for a spreadsheet.
 */
#include "books/receipts.h"

#include <gtest/gtest.h>

#include "book_cases.h"

using namespace bookcases;

namespace {

TEST(Receipts, ThePeriodsPaymentsInDateOrderReversalsNegative) {
  PaymentRecord withReference = payment("F-2", day(3, 2), 5000, 2, PaymentMeans::Cheque);
  withReference.reference = "Chèque n°1234; banque \"X\"";
  PaymentRecord bounced = reversal("F-2", day(3, 2), 5000, day(10, 2), 3);
  bounced.means = PaymentMeans::Cheque;  // a reversal carries the cancelled payment's means
  const Ledger ledger(
      {invoice("F-1", day(10, 1), "Dupont SA", {part(Nature::Goods, "20", 100000)}),
       invoice("F-2", day(15, 1), "=Martin", {part(Nature::Services, "20", 50000)})},
      {payment("F-1", day(5, 2), 30000, 1), withReference,
       bounced, payment("F-1", day(31, 1), 100, 4),
       payment("F-1", day(1, 3), 100, 5)});
  // The payments of 31/01 and 01/03 lie one day outside these bounds and must not appear.
  const ReceiptsBook book = receiptsBook(ledger, day(1, 2), day(28, 2));
  ASSERT_EQ(book.rows.size(), 3u);
  EXPECT_EQ(book.rows[0].record->sequence, 2u);  // 03/02 recorded after 05/02
  EXPECT_EQ(book.rows[1].record->sequence, 1u);
  EXPECT_EQ(book.rows[2].amount.cents, -5000);
  EXPECT_EQ(book.total.cents, 30000);
  // The apostrophe before =Martin keeps a spreadsheet from reading the name as a formula; the
  // reference is quoted for its semicolon, and its own quotes are doubled.
  EXPECT_EQ(receiptsCsv(book),
            "\xEF\xBB\xBF" "Date;Client;Facture;Montant;Mode;Référence;Annule l'encaissement du\r\n"
            "03/02/2027;'=Martin;F-2;50,00;chèque;\"Chèque n°1234; banque \"\"X\"\"\";\r\n"
            "05/02/2027;Dupont SA;F-1;300,00;virement;;\r\n"
            "10/02/2027;'=Martin;F-2;-50,00;chèque;;03/02/2027\r\n"
            "Total;;;300,00;;;\r\n");
}

}  // namespace
