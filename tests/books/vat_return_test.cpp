#include "books/vat_return.h"

#include <gtest/gtest.h>

#include "book_cases.h"

using namespace bookcases;

namespace {

struct Expected {
  const char* rate;
  std::int64_t goods, services, tax;
};

void expectRows(const VatReturn& r, std::vector<Expected> expected) {
  ASSERT_EQ(r.taxed.size(), expected.size());
  std::int64_t total = 0;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(expected[n].rate);
    EXPECT_EQ(billing::einvoice::decimalText(r.taxed[n].rate), expected[n].rate);
    EXPECT_EQ(r.taxed[n].goodsBasis.cents, expected[n].goods);
    EXPECT_EQ(r.taxed[n].servicesBasis.cents, expected[n].services);
    EXPECT_EQ(r.taxed[n].tax.cents, expected[n].tax);
    total += expected[n].tax;
  }
  EXPECT_EQ(r.tax.cents, total);
}

// January and February of one register: goods, services paid later, the option for debits, a
// mixed invoice paid half, a credit note, a deposit and its final invoice.
Ledger sampleRegister() {
  Document debits = invoice("F-3", day(20, 1), "C", {part(Nature::Services, "20", 40000)});
  debits.vatOnDebits = true;
  Document deposit = document(DocumentKind::Deposit, "F-6", day(12, 1), "E",
                              {part(Nature::Goods, "20", 30000)});
  Document final = document(DocumentKind::FinalInvoice, "F-7", day(10, 2), "E",
                            {part(Nature::Goods, "20", 100000)});
  final.preceding = {"F-6"};
  final.prepaid = {36000};
  final.payable = {120000 - 36000};
  return Ledger(
      {invoice("F-1", day(10, 1), "A", {part(Nature::Goods, "20", 100000)}),
       invoice("F-2", day(15, 1), "B", {part(Nature::Services, "20", 50000)}), debits,
       invoice("F-4", day(18, 1), "D",
               {part(Nature::Goods, "20", 100000), part(Nature::Services, "10", 50000)}),
       creditNote("A-1", day(3, 2), "F-1", "A", {part(Nature::Goods, "20", 10000)}), deposit,
       final},
      {payment("F-2", day(5, 2), 60000, 1), payment("F-4", day(25, 1), 87500, 2),
       payment("F-6", day(28, 1), 36000, 3)});
}

TEST(VatReturn, GoodsOnTheInvoiceDateServicesAndDepositsWhenPaidUnlessDebits) {
  const Ledger ledger = sampleRegister();
  // January: F-1 and F-4's goods, F-3 (debits), half of F-4's services (875 of 1 750), the
  // deposit F-6 paid on 28/01; F-2's services are not paid yet.
  expectRows(vatReturn(ledger, day(1, 1), day(31, 1), false),
             {{"20", 100000 + 100000 + 30000, 40000, 20000 + 20000 + 8000 + 6000},
              {"10", 0, 25000, 2500}});
  // February: F-2 paid, the credit note on F-1, the final invoice less its deposit.
  expectRows(vatReturn(ledger, day(1, 2), day(28, 2), false),
             {{"20", -10000 + 70000, 50000, 10000 - 2000 + 14000}});
  // The whole year: every document's VAT once, F-4's services half.
  const VatReturn year = vatReturn(ledger, day(1, 1), day(31, 12), false);
  EXPECT_EQ(year.tax.cents, 20000 + 10000 + 8000 + 20000 + 2500 - 2000 + 20000);
  EXPECT_FALSE(year.franchise);
}

TEST(VatReturn, PartialPaymentsOfAMixedInvoiceAddUpToItsWholeVat) {
  // 333,33 HT at 5,5 % of services beside goods: paid in three thirds, the VAT of the services
  // falls due a third each time and adds up to the cent.
  const Document f = invoice("F-1", day(2, 1), "A",
                             {part(Nature::Goods, "20", 10000), part(Nature::Services, "5.5", 33333)});
  const std::int64_t ttc = f.payable.cents;  // 12 000 + 35 166
  const Ledger ledger({f}, {payment("F-1", day(10, 1), ttc / 3, 1),
                            payment("F-1", day(10, 2), ttc / 3, 2),
                            payment("F-1", day(10, 3), ttc - 2 * (ttc / 3), 3)});
  std::int64_t services = 0;
  for (int month = 1; month <= 3; ++month) {
    const VatReturn r = vatReturn(ledger, day(1, month), day(month == 2 ? 28 : 31, month), false);
    for (const VatRow& row : r.taxed)
      if (billing::einvoice::decimalText(row.rate) == "5.5") services += row.tax.cents;
  }
  EXPECT_EQ(services, part(Nature::Services, "5.5", 33333).tax.cents);
}

TEST(VatReturn, ACreditNoteOnAServiceNotYetPaidDeclaresNothing) {
  const Ledger ledger({invoice("F-1", day(5, 1), "A", {part(Nature::Services, "20", 50000)}),
                       creditNote("A-1", day(20, 1), "F-1", "A", {part(Nature::Services, "20", 50000)})},
                      {});
  EXPECT_TRUE(vatReturn(ledger, day(1, 1), day(31, 12), false).taxed.empty());
}

TEST(VatReturn, SalesWithoutVatApartAndTheFranchiseSaysSo) {
  VatPart franchise = part(Nature::Services, "0", 80000, "E");
  franchise.exemptionCode = kFranchiseCode;
  const Ledger micro({invoice("F-1", day(5, 1), "A", {franchise})},
                     {payment("F-1", day(6, 1), 80000, 1)});
  const VatReturn r = vatReturn(micro, day(1, 1), day(31, 1), false);
  EXPECT_TRUE(r.franchise);
  EXPECT_EQ(r.tax.cents, 0);
  ASSERT_EQ(r.untaxed.size(), 1u);
  EXPECT_EQ(r.untaxed[0].servicesBasis.cents, 80000);
  EXPECT_EQ(untaxedLabel(r.untaxed[0]), "Franchise en base (art. 293 B du CGI) (E)");

  // A summary that keeps no reason: the business's franchise says it.
  const Ledger plain({invoice("F-1", day(5, 1), "A", {part(Nature::Services, "0", 80000, "E")})},
                     {payment("F-1", day(6, 1), 80000, 1)});
  EXPECT_FALSE(vatReturn(plain, day(1, 1), day(31, 1), false).franchise);
  const VatReturn told = vatReturn(plain, day(1, 1), day(31, 1), true);
  EXPECT_TRUE(told.franchise);
  EXPECT_EQ(untaxedLabel(told.untaxed.at(0)), "Franchise en base (art. 293 B du CGI) (E)");

  const Ledger mixed({invoice("F-1", day(5, 1), "Berlin GmbH",
                              {part(Nature::Goods, "0", 70000, "K"),
                               part(Nature::Services, "0", 20000, "AE")}),
                      invoice("F-2", day(6, 1), "Paris", {part(Nature::Goods, "20", 1000)})},
                     {payment("F-1", day(7, 1), 90000, 1)});
  const VatReturn m = vatReturn(mixed, day(1, 1), day(31, 1), false);
  EXPECT_FALSE(m.franchise);
  ASSERT_EQ(m.untaxed.size(), 2u);
  EXPECT_EQ(untaxedLabel(m.untaxed[0]), "Opérations autoliquidées par le client (AE)");
  EXPECT_EQ(m.untaxed[0].servicesBasis.cents, 20000);
  EXPECT_EQ(untaxedLabel(m.untaxed[1]), "Livraisons intracommunautaires exonérées (K)");
  EXPECT_EQ(m.untaxed[1].goodsBasis.cents, 70000);
  EXPECT_EQ(m.tax.cents, 200);
}

}  // namespace
