/*
 * Checks the plain texts of the books: the state of one document, the unpaid list, and the
 * receipts and VAT of a period. The tests build small ledgers by hand, have the figures worked out
 * from them and compare the text, spaces included, so a changed column width or wording breaks
 * them. Amounts go in as cents and come out as euros with a comma. The last test also holds four
 * texts to the width of a terminal.
 */
#include "books/reports.h"

#include <gtest/gtest.h>

#include "book_cases.h"

using namespace bookcases;

namespace {

TEST(Reports, TheStateOfADocumentWithWhatIsLinkedToIt) {
  Document deposit = document(DocumentKind::Deposit, "F-2", day(5, 1), "Dupont SA",
                              {part(Nature::Services, "20", 10000)});
  deposit.quoteReference = "D-17";
  Document final = document(DocumentKind::FinalInvoice, "F-3", day(20, 1), "Dupont SA",
                            {part(Nature::Services, "20", 50000)});
  // This one link feeds both texts: F-3 lists the deposit it deducts, and F-2, which holds no link
  // back, names F-3 as the invoice that deducted it.
  final.preceding = {"F-2"};
  // The total of 600,00 less the deposit's 120,00: this 480,00 is the amount the text shows as
  // issued.
  final.payable = {60000 - 12000};
  final.dueDate = day(19, 2);
  PaymentRecord cheque = payment("F-3", day(25, 1), 20000, 1, PaymentMeans::Cheque);
  cheque.reference = "n° 77";
  const Ledger ledger({deposit, final,
                       creditNote("A-1", day(22, 1), "F-3", "Dupont SA",
                                  {part(Nature::Services, "20", 1000)})},
                      {cheque, reversal("F-3", day(25, 1), 20000, day(1, 2), 2),
                       payment("F-3", day(3, 2), 10000, 3)});
  // 480,00 - 12,00 credited - 100,00 paid leaves 368,00, the reversed cheque counting for nothing.
  // From 19/02 to 01/03 is 10 days, and 368,00 x 10 % x 10 / 365 = 1,008 gives the penalty of
  // 1,01. The payments and the credit note all precede the due date, so the amount is the same on
  // each late day.
  EXPECT_EQ(stateText(ledger, *ledger.find("F-3"), day(1, 3)),
            "Facture (solde après acomptes) F-3 du 20/01/2027 — Dupont SA\n"
            "  Émise                      480,00 €\n"
            "    acompte F-2 du 05/01/2027 déduit : 120,00 €\n"
            "  Avoirs                      12,00 €\n"
            "    A-1 du 22/01/2027 : 12,00 €\n"
            "  Encaissé                   100,00 €\n"
            "    25/01/2027  chèque          200,00 €  n° 77\n"
            "    01/02/2027  annulation de l'encaissement du 25/01/2027 : -200,00 €\n"
            "    03/02/2027  virement        100,00 €\n"
            "  Reste dû                   368,00 €\n"
            "  Échéance                 19/02/2027\n"
            "  En retard                  10 jours au 01/03/2027\n"
            "  Pénalités                    1,01 €\n"
            "  Indemnité                   40,00 €\n");
  EXPECT_TRUE(stateText(ledger, *ledger.find("F-2"), day(1, 3)).starts_with(
            "Facture d'acompte F-2 du 05/01/2027 — Dupont SA\n"
            "  Acompte sur le devis D-17\n"
            "  Déduit par la facture F-3\n"
            "  Émise                      120,00 €\n"));
  // A credit note is nothing to collect, so its text stops at the amount and the invoice it refers
  // to, with no remaining amount, due date or penalty.
  EXPECT_EQ(stateText(ledger, *ledger.find("A-1"), day(1, 3)),
            "Avoir A-1 du 22/01/2027 — Dupont SA\n"
            "  Montant de l'avoir          12,00 €\n"
            "  Sur la facture     F-3\n");
}

TEST(Reports, APaidDocumentIsSettledAndOneOverCreditedOwesTheClient) {
  const Ledger paid({invoice("F-1", day(5, 1), "A", {part(Nature::Goods, "20", 1000)})},
                    {payment("F-1", day(6, 1), 1200, 1)});
  const std::string settled = stateText(paid, *paid.find("F-1"), day(1, 3));
  EXPECT_NE(settled.find("  Reste dû                     0,00 €\n  Soldée.\n"), std::string::npos)
      << settled;
  // The credit note cancels an invoice already paid: 12,00 - 12,00 - 12,00 = -12,00, shown as a
  // positive amount owed to the client.
  const Ledger over({invoice("F-1", day(5, 1), "A", {part(Nature::Goods, "20", 1000)}),
                     creditNote("A-1", day(7, 1), "F-1", "A", {part(Nature::Goods, "20", 1000)})},
                    {payment("F-1", day(6, 1), 1200, 1)});
  const std::string owed = stateText(over, *over.find("F-1"), day(1, 3));
  EXPECT_TRUE(owed.ends_with("  Dû au client                12,00 €\n")) << owed;
  EXPECT_EQ(euros({-123456789}), "-1 234 567,89 €");
  EXPECT_EQ(euros({5}), "0,05 €");
}

TEST(Reports, TheUnpaidListSaysAnUnknownRate) {
  Document noRate = invoice("F-1", day(5, 1), "Durand", {part(Nature::Goods, "20", 1000)});
  // Without a rate no penalty can be worked out, so the column says « taux ? » where 0,00 would
  // read as nothing owed; the 40,00 indemnity stays.
  noRate.penaltyRate.reset();
  const Ledger ledger({noRate}, {});
  const std::string text = overdueText(overdueList(ledger, day(1, 4)), day(1, 4));
  // The invoice has no due date, so thirty days are counted from 05/01 to reach 04/02, and 56 more
  // lead to 01/04.
  EXPECT_NE(text.find("  F-1         05/01/2027 04/02/2027   56 j       12,00 €     taux ?"
                      "    40,00 €\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("« taux ? »"), std::string::npos);
  EXPECT_EQ(overdueText(overdueList(Ledger({}, {}), day(1, 4)), day(1, 4)),
            "Impayés au 01/04/2027\nAucune facture ne reste à encaisser.\n");
}

}  // namespace

namespace {

TEST(Reports, TheReceiptsAndTheVatOfAPeriodAsTheyAreRead) {
  PaymentRecord cheque = payment("F-1", day(10, 1), 60000, 1, PaymentMeans::Cheque);
  cheque.reference = "n° 12";
  PaymentRecord bounced = reversal("F-1", day(10, 1), 60000, day(20, 1), 2);
  bounced.means = PaymentMeans::Cheque;
  VatPart abroad = part(Nature::Goods, "0", 30000, "K");
  const Ledger ledger(
      {invoice("F-1", day(5, 1), "Dupont SA",
               {part(Nature::Goods, "20", 50000), part(Nature::Services, "10", 100000)}),
       invoice("F-2", day(6, 1), "Berlin GmbH", {abroad})},
      {cheque, bounced, payment("F-1", day(25, 1), 55000, 3)});
  EXPECT_EQ(receiptsText(receiptsBook(ledger, day(1, 1), day(31, 1)), day(1, 1), day(31, 1)),
            "Livre des recettes du 01/01/2027 au 31/01/2027\n"
            "Date       Client           Facture          Montant Mode     Référence\n"
            "10/01/2027 Dupont SA        F-1             600,00 € chèque   n° 12\n"
            "20/01/2027 Dupont SA        F-1            -600,00 € chèque   annule 10/01/2027\n"
            "25/01/2027 Dupont SA        F-1             550,00 € virement\n"
            "Total                                       550,00 €\n");
  // F-1 asks 600 + 1 100 = 1 700; 550 paid: the services' VAT falls due for 550 / 1 700 of it.
  const std::string vat =
      vatText(vatReturn(ledger, day(1, 1), day(31, 1), false), day(1, 1), day(31, 1));
  // Services at 10 %: 1 000,00 x 550 / 1 700 = 323,53 and VAT 100,00 x 550 / 1 700 = 32,35; the
  // goods' 100,00 is due in full, hence 132,35. The cheque and its reversal cancel out. F-2 is
  // unpaid but listed, since goods count on the invoice date.
  EXPECT_EQ(vat,
            "TVA du 01/01/2027 au 31/01/2027\n"
            "TVA collectée\n"
            "  Taux        Base HT biens Base HT services          Base HT             TVA\n"
            "  S 20 %           500,00 €           0,00 €         500,00 €        100,00 €\n"
            "  S 10 %             0,00 €         323,53 €         323,53 €         32,35 €\n"
            "  Total de la TVA collectée                                          132,35 €\n"
            "Opérations sans TVA (montants HT)\n"
            "  Livraisons intracommunautaires exonérées (K)                       300,00 €\n"
            "Exigibilité : les biens à la date de la facture ; les services et les acomptes à\n"
            "l'encaissement (au prorata de ce qui est payé), sauf option pour les débits en\n"
            "vigueur à l'émission ; les avoirs dans leur période.\n");
  // Every text of the books fits the 80 columns of a terminal.
  for (const std::string& text :
       {vat, receiptsText(receiptsBook(ledger, day(1, 1), day(31, 1)), day(1, 1), day(31, 1)),
        overdueText(overdueList(ledger, day(1, 6)), day(1, 6)),
        stateText(ledger, *ledger.find("F-1"), day(1, 6))}) {
    // Counts characters, not bytes: bytes of the form 10xxxxxx continue a UTF-8 character and are
    // passed over, so the three bytes of € take one column.
    std::size_t column = 0;
    for (const char c : text) {
      if (c == '\n') {
        column = 0;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        EXPECT_LE(++column, 80u) << text;
      }
    }
  }
}

}  // namespace
