/*
 * Checks the rules beneath the books without touching the disk: reading typed amounts, counting
 * days, and working out what an invoice still has due. The ledger tests share sampleLedger, whose
 * figures the expected amounts are traced from. stateOf gives the position on a day, while
 * paymentRefusal and reversalRefusal judge a record that is not yet in the ledger and return a
 * sentence, or nothing when it is accepted. Neither adds the record, so one ledger serves many
 * cases.
 */
#include "books/ledger.h"

#include <gtest/gtest.h>

#include "book_cases.h"

using namespace bookcases;

namespace {

TEST(Money, TypedAmountsWithACommaOrAPoint) {
  // An empty optional means refused. Blanks may surround the amount or separate thousands but not
  // stand before the comma; a separator needs digits on both sides and at most two after it. The
  // last case is made of digits alone and is refused for its size.
  const struct {
    const char* typed;
    std::optional<std::int64_t> cents;
  } cases[] = {
      {"120", 12000},        {"120,5", 12050},     {"120.50", 12050},  {" 0,07 ", 7},
      {"1 200,50", 120050},  {"0", 0},             {"120,505", {}},    {"-5", {}},
      {"12,", {}},           {",5", {}},           {"1,2,3", {}},      {"12 ,50", {}},
      {"abc", {}},           {"", {}},             {"1e3", {}},        {"99999999999999", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<Amount> parsed = parseMoney(c.typed);
    // Stops the case here on a mismatch, so that c.cents holds a value when it is read below.
    ASSERT_EQ(parsed.has_value(), c.cents.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->cents, *c.cents);
    }
  }
}

TEST(Calendar, DayNumbersRoundTripAcrossLeapYears) {
  EXPECT_EQ(dayNumber(day(1, 1, 1970)), 0);
  EXPECT_EQ(dayNumber(day(1, 3, 2028)) - dayNumber(day(28, 2, 2028)), 2);  // 29 February
  EXPECT_EQ(dayNumber(day(1, 3, 2100)) - dayNumber(day(28, 2, 2100)), 1);  // no 29th
  // Steps of 17 days fall on changing days of the month and cover the century in about 2,150
  // checks.
  for (long n = dayNumber(day(1, 1, 2000)); n < dayNumber(day(1, 1, 2100)); n += 17)
    EXPECT_EQ(dayNumber(dateOfDay(n)), n);
}

// F-1: 1 000 HT + 20 % = 1 200; credited 120; paid 500 then 300, the 300 reversed.
Ledger sampleLedger() {
  return Ledger({invoice("F-1", day(10, 1), "Dupont SA", {part(Nature::Services, "20", 100000)}),
                 creditNote("A-1", day(20, 1), "F-1", "Dupont SA",
                            {part(Nature::Services, "20", 10000)})},
                {payment("F-1", day(15, 1), 50000, 1), payment("F-1", day(25, 1), 30000, 2),
                 reversal("F-1", day(25, 1), 30000, day(2, 2), 3)});
}

TEST(Ledger, StateCountsCreditsPaymentsAndReversalsToADay) {
  const Ledger ledger = sampleLedger();
  const Document& f1 = *ledger.find("F-1");
  // The 300.00 paid on 25 January still counts on the 31st, as its reversal is dated 2 February: 1
  // 200.00 - 120.00 - 800.00 = 280.00. With no date everything counts, reversal included, and
  // 580.00 is due.
  const struct {
    std::optional<Date> asOf;
    std::int64_t credited, paid, remaining;
  } cases[] = {
      {day(9, 1), 0, 0, 0},  // not yet issued
      {day(15, 1), 0, 50000, 70000},
      {day(20, 1), 12000, 50000, 58000},
      {day(31, 1), 12000, 80000, 28000},
      {std::nullopt, 12000, 50000, 58000},
  };
  for (const auto& c : cases) {
    const DocumentState s = stateOf(ledger, f1, c.asOf);
    EXPECT_EQ(s.credited.cents, c.credited);
    EXPECT_EQ(s.paid.cents, c.paid);
    EXPECT_EQ(s.remaining.cents, c.remaining);
  }
  EXPECT_EQ(stateOf(ledger, f1).issued.cents, 120000);
}

TEST(Ledger, APaymentIsRefusedWithOneSentence) {
  const Ledger ledger = sampleLedger();
  // Today is 1 March in each case. 580.00 is exactly what is due and passes, one cent more does
  // not; 9 January is the day before the invoice was issued.
  const struct {
    PaymentRecord payment;
    const char* says;  // empty: accepted
  } cases[] = {
      {payment("F-1", day(1, 3), 58000, 9), ""},
      {payment("F-1", day(1, 3), 58001, 9), "dépasse ce qui reste dû sur « F-1 » (580,00 €)"},
      {payment("F-9", day(1, 3), 100, 9), "Aucune facture « F-9 »"},
      {payment("A-1", day(1, 3), 100, 9), "est un avoir"},
      {payment("F-1", day(9, 1), 100, 9), "antérieur à la facture « F-1 » du 10/01/2027"},
      {payment("F-1", day(1, 3), 0, 9), "supérieur à zéro"},
      {payment("F-1", day(2, 3), 100, 9), "daté du 02/03/2027, après aujourd'hui"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> refusal = paymentRefusal(ledger, c.payment, day(1, 3));
    if (*c.says == 0) {
      EXPECT_FALSE(refusal) << *refusal;
      continue;
    }
    ASSERT_TRUE(refusal) << c.says;
    EXPECT_NE(refusal->find(c.says), std::string::npos) << *refusal;
    EXPECT_NE(refusal->find("rien n'est enregistré"), std::string::npos);
  }
}

TEST(Ledger, AReversalNamesAPaymentThatStands) {
  const Ledger ledger = sampleLedger();
  PaymentRecord good = reversal("F-1", day(15, 1), 50000, day(3, 2), 9);
  // Wrong on purpose: reversalRefusal takes the record by reference and, on accepting it, puts in
  // the means of the payment it found.
  good.means = PaymentMeans::Card;
  EXPECT_FALSE(reversalRefusal(ledger, good));
  EXPECT_EQ(good.means, PaymentMeans::Transfer);  // the cancelled payment's
  // sampleLedger already reverses this payment, so a second cancellation is refused.
  PaymentRecord twice = reversal("F-1", day(25, 1), 30000, day(3, 2), 9);
  ASSERT_TRUE(reversalRefusal(ledger, twice));
  EXPECT_NE(reversalRefusal(ledger, twice)->find("déjà annulé"), std::string::npos);
  // One cent away from the real payment: the amount has to match exactly, along with the invoice
  // and the date.
  PaymentRecord none = reversal("F-1", day(15, 1), 49999, day(3, 2), 9);
  EXPECT_TRUE(reversalRefusal(ledger, none));
  PaymentRecord early = reversal("F-1", day(15, 1), 50000, day(14, 1), 9);
  ASSERT_TRUE(reversalRefusal(ledger, early));
  EXPECT_NE(reversalRefusal(ledger, early)->find("précède"), std::string::npos);
}

TEST(Ledger, TwoIdenticalPaymentsCanBothBeCancelledOnceEach) {
  Ledger ledger({invoice("F-2", day(1, 1), "X", {part(Nature::Goods, "20", 10000)})},
                {payment("F-2", day(5, 1), 2000, 1), payment("F-2", day(5, 1), 2000, 2),
                 reversal("F-2", day(5, 1), 2000, day(6, 1), 3)});
  // Two equal payments and one reversal leave one standing, so this is accepted. Reversals must be
  // counted against payments; merely finding an equal reversal would refuse it.
  PaymentRecord second = reversal("F-2", day(5, 1), 2000, day(7, 1), 4);
  EXPECT_FALSE(reversalRefusal(ledger, second));
  Ledger both({invoice("F-2", day(1, 1), "X", {part(Nature::Goods, "20", 10000)})},
              {payment("F-2", day(5, 1), 2000, 1), payment("F-2", day(5, 1), 2000, 2),
               reversal("F-2", day(5, 1), 2000, day(6, 1), 3),
               reversal("F-2", day(5, 1), 2000, day(6, 1), 4)});
  // Two reversals now use up both payments, and a third has nothing left to cancel.
  EXPECT_TRUE(reversalRefusal(both, second));
}

TEST(Ledger, MeansByTheirWords) {
  // Each word must read back as the means it came from, which would fail if two means shared a
  // word.
  for (PaymentMeans m :
       {PaymentMeans::Transfer, PaymentMeans::Cheque, PaymentMeans::Cash, PaymentMeans::Card})
    EXPECT_EQ(meansOfWord(meansWord(m)), m);
  EXPECT_EQ(meansOfWord("chèque"), PaymentMeans::Cheque);
  EXPECT_FALSE(meansOfWord("bitcoin"));
}

}  // namespace
