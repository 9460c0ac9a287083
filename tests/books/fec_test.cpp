/*
 * Checks the accounting entries made from a Ledger and the text file they become. fecEntries turns
 * the documents and payments between two dates into entries, and fecFile turns those into bytes or
 * a refusal. A small hand-made register is compared with a golden file and reused for the account
 * settings. A generated year is then parsed back from the bytes alone by split, centsOf and
 * isDate, and its account balances are set against stateOf, the payment records and vatReturn.
 * These come from the same Ledger by another path, so a disagreement shows an error in one of
 * them.
 */
#include "books/fec.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "book_cases.h"
#include "books/vat_return.h"
#include "support/golden.h"

using namespace bookcases;

namespace {

// A register of a few documents of every kind and their payments, partial, late and reversed.
Ledger smallRegister() {
  Document debits = invoice("F-3", day(20, 1), "Café Zoé", {part(Nature::Services, "20", 40000)});
  debits.vatOnDebits = true;
  Document deposit = document(DocumentKind::Deposit, "F-4", day(22, 1), "Durand & fils",
                              {part(Nature::Services, "10", 30000)});
  // 1 100.00 at 10 % and 60.00 at 20 %, less the 330.00 of deposit F-4, leaves 830.00 to pay.
  Document final = document(DocumentKind::FinalInvoice, "F-5", day(10, 2), "Durand & fils",
                            {part(Nature::Services, "10", 100000), part(Nature::Goods, "20", 5000)});
  final.preceding = {"F-4"};
  final.prepaid = {33000};
  // document() has set payable to the full 1 160.00, so the deposit has to be taken off here to
  // agree with prepaid.
  final.payable = {110000 + 6000 - 33000};
  Document rounded = invoice("F-6", day(11, 2), "Dupont SA", {part(Nature::Goods, "20", 1234)});
  // The same cent goes into rounding and into payable; in only one of them, the entry would not
  // balance.
  rounded.rounding = {1};
  rounded.payable.cents += 1;
  // F-2 comes to 211.00 and is half paid with 105.50; F-4 and F-5 are paid in full. The cheque for
  // F-1 is cancelled on 1 February, so the payment and its reversal fall in different months.
  return Ledger(
      {invoice("F-1", day(10, 1), "Dupont SA",
               {part(Nature::Goods, "20", 100000), part(Nature::Services, "20", 50000)}),
       invoice("F-2", day(15, 1), "Mme Martin", {part(Nature::Services, "5.5", 20000)}), debits,
       deposit, creditNote("A-1", day(3, 2), "F-1", "Dupont SA", {part(Nature::Goods, "20", 10000)}),
       final, rounded},
      {payment("F-1", day(25, 1), 90000, 1, PaymentMeans::Cheque),
       reversal("F-1", day(25, 1), 90000, day(1, 2), 2),
       payment("F-2", day(5, 2), 10550, 3, PaymentMeans::Card),
       payment("F-4", day(28, 1), 33000, 4), payment("F-5", day(20, 2), 83000, 5)});
}

TEST(Fec, TheEntriesOfASmallRegister) {
  const std::vector<FecEntry> entries =
      fecEntries(smallRegister(), FecAccounts{}, day(1, 1), day(31, 12));
  const FecFile file = fecFile(entries);
  ASSERT_FALSE(file.refusal) << *file.refusal;
  EXPECT_TRUE(testsupport::matchesGolden(file.bytes, "books/fec_small.txt"));
}

TEST(Fec, AccountsFromTheSettingsAndTheYearsBounds) {
  FecAccounts accounts;
  accounts.bank = "5121";
  accounts.services = "7061";
  const std::vector<FecEntry> february =
      fecEntries(smallRegister(), accounts, day(1, 2), day(28, 2));
  // Without entries the loop below would check nothing and still pass.
  ASSERT_FALSE(february.empty());
  for (const FecEntry& e : february) {
    EXPECT_EQ(e.date.month, 2);
    for (const FecLine& l : e.lines) {
      // Compared whole, since the replacement 5121 also begins with 512, and 7061 with 706.
      EXPECT_NE(l.account, "512");
      EXPECT_NE(l.account, "706");
    }
  }
  EXPECT_EQ(fecFileName("123456789", day(31, 12, 2026)), "123456789FEC20261231.txt");
}

TEST(Fec, AnEntryThatWouldNotBalanceRefusesTheWholeFile) {
  Document wrong = invoice("F-1", day(10, 1), "A", {part(Nature::Goods, "20", 1000)});
  wrong.payable.cents += 5;  // asks more than its parts
  const FecFile file = fecFile(fecEntries(Ledger({wrong}, {}), FecAccounts{}, day(1, 1), day(31, 12)));
  ASSERT_TRUE(file.refusal);
  EXPECT_NE(file.refusal->find("F-1 du 10/01/2027) ne s'équilibre pas"), std::string::npos);
  EXPECT_TRUE(file.bytes.empty());
}

TEST(Fec, TextInIso885915WithNoTabOrLineEndInside) {
  // ISO 8859-15 has the euro sign at A4 and Œ at BC, places where ISO 8859-1 has other characters.
  EXPECT_EQ(latin9("Zoé € Œuvre"), "Zo\xE9 \xA4 \xBCuvre");
  // A tab would open a new column and a line end a new row. Each becomes one blank, so "\r\n"
  // leaves two.
  EXPECT_EQ(latin9("a\tb\r\nc"), "a b  c");
  // One question mark for the whole character, not one for each of its three bytes.
  EXPECT_EQ(latin9("日"), "?");
  EXPECT_EQ(latin9("\xC3"), "?");  // cut short
}

// --- The file read back as an auditor's tool reads it, over a random year. ---

std::vector<std::string> split(const std::string& line, char separator) {
  // Empty fields are kept, the last one included: "a", tab, tab gives three fields. The count of
  // 18 columns depends on this.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  return fields;
}

// The comma must have a digit before it and exactly two after: in "1234,50" it is at 4 and 4 + 3
// is the size, giving 123450. A minus sign fails the check on characters.
std::int64_t centsOf(const std::string& amount) {
  const std::size_t comma = amount.find(',');
  EXPECT_TRUE(comma != std::string::npos && comma + 3 == amount.size() && comma > 0) << amount;
  EXPECT_EQ(amount.find_first_not_of("0123456789,"), std::string::npos) << amount;
  return std::stoll(amount.substr(0, comma)) * 100 + std::stoll(amount.substr(comma + 1));
}

// The size and digit checks come first so that stoi cannot throw. The trip through the day number
// then rejects a date like 20270230, because dateOfDay gives back a real day that differs from it.
bool isDate(const std::string& text, int year) {
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const Date d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)), std::stoi(text.substr(6, 2))};
  return d.year == year && dateOfDay(dayNumber(d)) == d;
}

// A seed gives the same year on each run of one build. Several calls of pick can stand among the
// arguments of one call, whose order of evaluation the language leaves open, so another compiler
// may draw another year.
Ledger randomYear(unsigned seed) {
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* rates[] = {"20", "10", "5.5"};
  const char* clients[] = {"Dupont SA", "Mme Martin", "Café Zoé", "Durand & fils", "Berlin GmbH"};
  std::vector<Document> documents;
  std::vector<PaymentRecord> records;
  std::uint64_t sequence = 0;
  for (int n = 1; n <= 300; ++n) {
    // At most 329 days after 1 January, that is 26 November. Up to three payments, each at most 15
    // days after the last, can still run into January 2028, so the checks must cut at the year's
    // end.
    const long issued = dayNumber(day(1, 1)) + pick(330);
    std::vector<VatPart> parts;
    for (int k = 0, count = 1 + pick(3); k < count; ++k)
      parts.push_back(part(pick(2) ? Nature::Goods : Nature::Services, rates[pick(3)],
                           1 + pick(500000)));
    const bool depositKind = pick(10) == 0;
    Document d = document(depositKind ? DocumentKind::Deposit : DocumentKind::Invoice,
                          "F-" + std::to_string(n), dateOfDay(issued), clients[pick(5)], parts);
    d.vatOnDebits = pick(4) == 0;
    documents.push_back(d);
    std::int64_t left = d.payable.cents;
    if (depositKind && pick(2) == 0) {
      // Its final invoice, some days later: the deposit's parts and more, the deposit deducted.
      std::vector<VatPart> finalParts = parts;
      // Basis and VAT are both tripled, which needs no new rounding. A deposit of 120.00 leads to
      // a final invoice of 360.00, of which 240.00 remains to pay.
      for (std::size_t k = 0; k < parts.size(); ++k) {
        finalParts[k] = parts[k];
        finalParts[k].basis.cents *= 3;
        finalParts[k].tax.cents *= 3;
      }
      Document final = document(DocumentKind::FinalInvoice, "S-" + std::to_string(n),
                                dateOfDay(issued + 1 + pick(20)), d.client, finalParts);
      final.preceding = {d.number};
      final.prepaid = d.payable;
      final.payable.cents -= d.payable.cents;
      documents.push_back(final);
      records.push_back(payment(final.number, dateOfDay(dayNumber(final.issueDate) + pick(20)),
                                final.payable.cents, ++sequence));
    }
    if (pick(8) == 0) {  // a credit note of part of the first line
      Document credit = creditNote("A-" + std::to_string(n), dateOfDay(issued + 1 + pick(20)),
                                   d.number, d.client, {parts[0]});
      // Only the nature is kept from this call; rate, basis and VAT are set below. Basis and VAT
      // are halved separately, and payable is their sum, so the note balances even when a half
      // cent is dropped.
      credit.vat[0] = part(parts[0].nature, "20", 0);
      credit.vat[0].rate = parts[0].rate;
      credit.vat[0].basis = {parts[0].basis.cents / 2};
      credit.vat[0].tax = {parts[0].tax.cents / 2};
      credit.payable = {credit.vat[0].basis.cents + credit.vat[0].tax.cents};
      // Lowered before the payments are drawn, so that they cannot exceed what the credit note
      // leaves due.
      left -= credit.payable.cents;
      documents.push_back(credit);
    }
    long paidOn = issued;
    for (int k = 0, count = pick(4); k < count && left > 0; ++k) {
      // The last planned payment settles the rest; an earlier one takes between 1 cent and all
      // that is left.
      const std::int64_t amount = k + 1 == count ? left : 1 + static_cast<std::int64_t>(random() % static_cast<unsigned>(left));
      paidOn += 1 + pick(15);
      records.push_back(payment(d.number, dateOfDay(paidOn), amount, ++sequence,
                                static_cast<PaymentMeans>(pick(4))));
      // A cancelled payment skips the subtraction at the end of the loop, so its amount is still
      // due and a later payment may cover it.
      if (pick(12) == 0) {
        records.push_back(reversal(d.number, dateOfDay(paidOn), amount, dateOfDay(paidOn + 2), ++sequence));
        continue;
      }
      left -= amount;
    }
  }
  return Ledger(std::move(documents), std::move(records));
}

TEST(Fec, ReadBackAsAnAuditorWouldOverARandomYear) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const Ledger ledger = randomYear(seed);
    const FecFile file = fecFile(fecEntries(ledger, FecAccounts{}, day(1, 1), day(31, 12)));
    ASSERT_FALSE(file.refusal) << *file.refusal;
    std::istringstream lines(file.bytes);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // getline removes only the line feed; the carriage return still there shows that the line
    // ended in both.
    ASSERT_TRUE(line.ends_with('\r'));
    line.pop_back();
    const std::vector<std::string> header = split(line, '\t');
    ASSERT_EQ(header.size(), 18u);
    for (std::size_t c = 0; c < 18; ++c) EXPECT_EQ(header[c], kFecColumns[c]);
    std::map<long, std::int64_t> balanceOfEntry;
    std::map<std::string, std::int64_t> balanceOfAccount;
    std::int64_t debit = 0, credit = 0;
    long lastNumber = 0;
    std::string lastDate;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
      ASSERT_TRUE(line.ends_with('\r'));
      line.pop_back();
      const std::vector<std::string> f = split(line, '\t');
      ASSERT_EQ(f.size(), 18u) << line;
      const long number = std::stol(f[2]);
      // Lines of one entry share its number and the next entry adds one. As lastNumber starts at
      // 0, the first has to be 1.
      EXPECT_TRUE(number == lastNumber || number == lastNumber + 1) << line;  // continuous
      EXPECT_TRUE(isDate(f[3], 2027) && isDate(f[9], 2027) && isDate(f[15], 2027)) << line;
      // Year, month, day in fixed width sort as text in date order. The documents were generated
      // in no date order, so this tests the sorting too.
      EXPECT_GE(f[3], lastDate) << line;  // in date order
      EXPECT_TRUE(f[0] == "VT" || f[0] == "BQ");
      EXPECT_FALSE(f[4].empty());
      EXPECT_EQ(f[6].empty(), f[4] != "411") << line;  // the client's own account on 411 only
      const std::int64_t d = centsOf(f[11]), c = centsOf(f[12]);
      // Exactly one of debit and credit is non-zero; a line with both or neither fails.
      EXPECT_TRUE((d == 0) != (c == 0)) << line;
      balanceOfEntry[number] += d - c;
      balanceOfAccount[f[4]] += d - c;
      debit += d;
      credit += c;
      lastNumber = number;
      lastDate = f[3];
      ++count;
    }
    EXPECT_GT(count, 600u);
    for (const auto& [number, balance] : balanceOfEntry) EXPECT_EQ(balance, 0) << number;
    EXPECT_EQ(debit, credit);
    // With the numbers running from 1 without a gap, the last one is also the count of entries.
    EXPECT_EQ(static_cast<std::size_t>(lastNumber), file.entries);
    // The accounts agree with the other books: what clients owe, what the bank received, the
    // VAT of the year.
    std::int64_t owed = 0, received = 0;
    // Taken as of 31 December, because payments of the following January are not in the file.
    for (const Document& d : ledger.documents())
      if (isPayable(d)) owed += stateOf(ledger, d, day(31, 12)).remaining.cents;
    for (const PaymentRecord& r : ledger.records())
      if (r.date.year == 2027)
        received += r.kind == PaymentRecord::Kind::Payment ? r.amount.cents : -r.amount.cents;
    EXPECT_EQ(balanceOfAccount["411"], owed);
    EXPECT_EQ(balanceOfAccount["512"], received);
    // Balances are debit less credit and VAT owed stands on the credit side, hence the change of
    // sign.
    EXPECT_EQ(-balanceOfAccount["44571"], vatReturn(ledger, day(1, 1), day(31, 12), false).tax.cents);
  }
}

}  // namespace
