#include "books/overdue.h"

#include <gtest/gtest.h>

#include "book_cases.h"

using namespace bookcases;

namespace {

// 1 000 HT + 20 %: 1 200,00 due on 31/01/2027.
Document due31January(std::string number, std::string client = "Dupont SA") {
  Document d = invoice(std::move(number), day(1, 1), std::move(client),
                       {part(Nature::Services, "20", 100000)});
  d.dueDate = day(31, 1);
  return d;
}

TEST(Penalty, DaysTimesRateTimesWhatRemainedDueEachDayOver365) {
  const struct {
    const char* name;
    std::vector<PaymentRecord> records;
    Decimal rate;
    Date asOf;
    std::int64_t penaltyCents;
  } cases[] = {
      // 120 000 x 30 days x 10 % / 365 = 986,30 cents.
      {"thirty days late", {}, {10, 0}, day(2, 3), 986},
      {"on the due date", {}, {10, 0}, day(31, 1), 0},
      {"one day", {}, {10, 0}, day(1, 2), 33},  // 32,88
      // 11 days on 1 200, then 19 days on 600 (paid on the 11th late day, which still counts).
      {"half paid late", {payment("F-1", day(11, 2), 60000, 1)}, {10, 0}, day(2, 3), 674},
      {"rate 10,5 %", {payment("F-1", day(11, 2), 60000, 1)}, {105, 1}, day(2, 3), 708},
      // A payment before the due date lowers every late day.
      {"half paid in time", {payment("F-1", day(20, 1), 60000, 1)}, {10, 0}, day(2, 3), 493},
      // The reversal of that payment on 10/02 puts 600 back from the 11th.
      {"payment reversed",
       {payment("F-1", day(20, 1), 60000, 1), reversal("F-1", day(20, 1), 60000, day(10, 2), 2)},
       {10, 0}, day(2, 3), 493 + 329},
      {"paid in full late", {payment("F-1", day(5, 2), 120000, 1)}, {10, 0}, day(2, 3), 164},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document f1 = due31January("F-1");
    f1.penaltyRate = c.rate;
    const Ledger ledger({f1}, c.records);
    EXPECT_EQ(latePenalty(ledger, *ledger.find("F-1"), c.asOf).cents, c.penaltyCents);
  }
}

TEST(Penalty, ACreditNoteLowersWhatIsDueFromTheDayAfterIt) {
  Ledger ledger({due31January("F-1"), creditNote("A-1", day(10, 2), "F-1", "Dupont SA",
                                                 {part(Nature::Services, "20", 50000)})},
                {});
  // 10 days on 1 200, then 20 on 600.
  EXPECT_EQ(latePenalty(ledger, *ledger.find("F-1"), day(2, 3)).cents, 658);  // 657,53
}

TEST(Overdue, ListsWhatRemainsWithIndemnityForBusinessesOnlyAndTotalsPerClient) {
  Document privateOne = due31January("F-3", "Mme Martin");
  privateOne.privateClient = true;
  Document noDueDate = invoice("F-4", day(20, 2), "Dupont SA", {part(Nature::Goods, "20", 10000)});
  Document noRate = due31January("F-5", "Durand");
  noRate.penaltyRate.reset();
  const Ledger ledger({due31January("F-1"), due31January("F-2"), privateOne, noDueDate, noRate},
                      {payment("F-1", day(11, 2), 60000, 1), payment("F-2", day(30, 1), 120000, 2)});
  const OverdueList list = overdueList(ledger, day(2, 3));
  ASSERT_EQ(list.rows.size(), 4u);  // F-2 is paid
  EXPECT_EQ(list.rows[0].document->number, "F-1");
  EXPECT_EQ(list.rows[0].daysLate, 30);
  EXPECT_EQ(list.rows[0].remaining.cents, 60000);
  EXPECT_EQ(list.rows[0].penalty.cents, 674);
  EXPECT_EQ(list.rows[0].indemnity, kRecoveryIndemnity);
  // F-4 has no due date: thirty days after 20/02, not yet due on 02/03.
  EXPECT_EQ(list.rows[1].document->number, "F-4");
  EXPECT_EQ(list.rows[1].dueDate, day(22, 3));
  EXPECT_EQ(list.rows[1].daysLate, 0);
  EXPECT_EQ(list.rows[1].indemnity.cents, 0);
  EXPECT_EQ(list.rows[2].document->number, "F-3");
  EXPECT_EQ(list.rows[2].penalty.cents, 986);
  EXPECT_EQ(list.rows[2].indemnity.cents, 0);  // a private person owes no indemnity
  EXPECT_FALSE(list.rows[3].rateKnown);
  EXPECT_EQ(list.rows[3].penalty.cents, 0);
  EXPECT_EQ(list.rows[3].indemnity, kRecoveryIndemnity);

  ASSERT_EQ(list.clients.size(), 3u);
  EXPECT_EQ(list.clients[0].client, "Dupont SA");
  EXPECT_EQ(list.clients[0].remaining.cents, 60000 + 12000);
  EXPECT_EQ(list.clients[0].penalty.cents, 674);
  EXPECT_EQ(list.clients[0].indemnity, kRecoveryIndemnity);
  EXPECT_EQ(list.remaining.cents, 60000 + 12000 + 120000 + 120000);
  EXPECT_EQ(list.indemnity.cents, 2 * kRecoveryIndemnity.cents);
  // Before F-4 is issued it is not listed.
  EXPECT_EQ(overdueList(ledger, day(19, 2)).rows.size(), 3u);
}

}  // namespace
