/*
 * Checks the pay calculation against figures worked out beforehand, without screen or file. A
 * table of member pointers picks figures out of one computed result, and most comparisons are made
 * on the text at two decimals, since that is what the pay slip shows. The worked example covers
 * the whole chain from hours to employer charges; the variations then change a few inputs and look
 * at the figures affected. Separate tests compare exact doubles, half cents and zero bytes, where
 * the printed form would hide a difference or where rounding decides the last digit.
 */
#include "payroll/pay_figures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "io/number_format.h"
#include "payroll/worked_example.h"

using namespace billing;

namespace billing::payroll {
namespace {

using testsupport::workedExamplePay;
using testsupport::workedExampleRates;

// An amount as the pay slip prints it, without the alignment blanks.
std::string printed(double value) {
  // The mask is eight characters wide, so 8.1 becomes "    8.10" and the next line cuts it to
  // "8.10".
  std::string text = io::formatUsing("#####.##", value);
  return text.substr(text.find_first_not_of(' '));
}

struct Expected {
  const char* name;
  // A pointer to member lets one table row name the figure it checks; it is read with
  // f.*(e.figure).
  double PayFigures::*figure;
  const char* printed;
};

TEST(PayFigures, WorkedExampleEveryFigureAsPrinted) {
  // The figures build on one another. Gross pay is 6760 + 400 + 120 + 320 plus the 500 bonus =
  // 8100. The six deductions add up to 1632.15, which leaves a net pay of 6467.85; taxable pay is
  // that plus the CSG of 184.68, giving 6652.53. With allowances of 300 and 120 the total is
  // 6887.85, and the advance of 1000 brings it to 5887.85.
  const Expected expected[] = {
      {"normalPay", &PayFigures::normalPay, "6760.00"},
      {"overtime1Rate", &PayFigures::overtime1Rate, "50.00"},
      {"overtime1Pay", &PayFigures::overtime1Pay, "400.00"},
      {"overtime2Rate", &PayFigures::overtime2Rate, "60.00"},
      {"overtime2Pay", &PayFigures::overtime2Pay, "120.00"},
      {"holidayPay", &PayFigures::holidayPay, "320.00"},
      {"grossPay", &PayFigures::grossPay, "8100.00"},
      {"sicknessDeduction", &PayFigures::sicknessDeduction, "550.80"},
      {"widowhoodDeduction", &PayFigures::widowhoodDeduction, "8.10"},
      {"oldAgeDeduction", &PayFigures::oldAgeDeduction, "530.55"},
      {"unemploymentDeduction", &PayFigures::unemploymentDeduction, "196.02"},
      {"pensionDeduction", &PayFigures::pensionDeduction, "162.00"},
      {"csgBase", &PayFigures::csgBase, "7695.00"},
      {"csgDeduction", &PayFigures::csgDeduction, "184.68"},
      {"deductionsSubtotal", &PayFigures::deductionsSubtotal, "1632.15"},
      {"totalDeductions", &PayFigures::totalDeductions, "1632.15"},
      {"taxablePay", &PayFigures::taxablePay, "6652.53"},
      {"netPay", &PayFigures::netPay, "6467.85"},
      {"mealAllowance", &PayFigures::mealAllowance, "300.00"},
      {"travelAllowance", &PayFigures::travelAllowance, "120.00"},
      {"totalPay", &PayFigures::totalPay, "6887.85"},
      {"netToPay", &PayFigures::netToPay, "5887.85"},
      {"employerSicknessCharge", &PayFigures::employerSicknessCharge, "1036.80"},
      {"workAccidentCharge", &PayFigures::workAccidentCharge, "202.50"},
      {"familyAllowanceCharge", &PayFigures::familyAllowanceCharge, "437.40"},
      {"employerOldAgeCappedCharge", &PayFigures::employerOldAgeCappedCharge, "664.20"},
      {"employerUnemploymentCharge", &PayFigures::employerUnemploymentCharge, "338.58"},
      {"employerPensionCharge", &PayFigures::employerPensionCharge, "243.00"},
      {"housingFundCharge", &PayFigures::housingFundCharge, "8.10"},
      {"wageGuaranteeCharge", &PayFigures::wageGuaranteeCharge, "20.25"},
      {"employerOldAgeUncappedCharge", &PayFigures::employerOldAgeUncappedCharge, "129.60"},
      {"totalEmployerCharges", &PayFigures::totalEmployerCharges, "3080.43"},
  };
  const PayFigures f = computePayFigures(workedExamplePay(), workedExampleRates());
  for (const Expected& e : expected) EXPECT_EQ(printed(f.*(e.figure)), e.printed) << e.name;
}

TEST(PayFigures, CsgBaseUsesTheSinglePrecisionFactor) {
  // The table above cannot tell the two factors apart, because both bases print as 7695.00; hence
  // the exact comparison here.
  const PayFigures f = computePayFigures(workedExamplePay(), workedExampleRates());
  // 8100 x 0.949999988079071044921875, exact in double; a double 0.95 would give 7695.
  EXPECT_EQ(f.csgBase, 7694.9999034404754638671875);
  // 2.4 % of the slightly smaller base is about 184.679998, just under the printed amount.
  EXPECT_LT(f.csgDeduction, 184.68);
}

// Variations of the worked example: what changes, and the figures it must give.
struct Variation {
  const char* name;
  // Receives copies of the worked example and alters them in place; inputs it does not touch keep
  // the example's values.
  std::function<void(PayPeriod&, EmployerRates&)> change;
  // Lists the figures to check for this variation, not a complete result.
  std::vector<Expected> expected;
};

TEST(PayFigures, VariationsOfTheRecord) {
  // The first two cases can be followed by hand: the allowance takes 150 off 1632.15, giving
  // 1482.15, and adds 150 to net to pay; the advance gives 6887.85 - 8122.35 = -1234.50, which is
  // not held at zero.
  const Variation variations[] = {
      {"flat allowance 150 lowers the deductions and raises taxable and net pay",
       [](PayPeriod& p, EmployerRates&) { p.flatAllowance = 150; },
       {{"deductionsSubtotal", &PayFigures::deductionsSubtotal, "1632.15"},
        {"totalDeductions", &PayFigures::totalDeductions, "1482.15"},
        {"taxablePay", &PayFigures::taxablePay, "6802.53"},
        {"netPay", &PayFigures::netPay, "6617.85"},
        {"netToPay", &PayFigures::netToPay, "6037.85"}}},
      {"an advance above the total pay gives a negative net to pay",
       [](PayPeriod& p, EmployerRates&) { p.advancePaid = 8122.35; },
       {{"totalPay", &PayFigures::totalPay, "6887.85"},
        {"netToPay", &PayFigures::netToPay, "-1234.50"}}},
      {"the second band ignores its stored percentage",
       [](PayPeriod& p, EmployerRates&) { p.overtime2Percent = 100; },
       {{"overtime2Rate", &PayFigures::overtime2Rate, "60.00"},
        {"grossPay", &PayFigures::grossPay, "8100.00"}}},
      {"second-band hours alone still count in the gross pay",
       [](PayPeriod& p, EmployerRates&) { p.overtime1Hours = 0; },
       {{"overtime1Pay", &PayFigures::overtime1Pay, "0.00"},
        {"overtime2Pay", &PayFigures::overtime2Pay, "120.00"},
        {"grossPay", &PayFigures::grossPay, "7700.00"}}},
      {"capped rates apply to the whole of a high gross pay",
       [](PayPeriod& p, EmployerRates&) { p.hourlyRate = 400; },
       {{"grossPay", &PayFigures::grossPay, "76500.00"},
        {"oldAgeDeduction", &PayFigures::oldAgeDeduction, "5010.75"},
        {"employerOldAgeCappedCharge", &PayFigures::employerOldAgeCappedCharge, "6273.00"}}},
      {"gross pay forms the normal-pay product anew: the half cent 5352.605 prints 5352.60",
       [](PayPeriod& p, EmployerRates&) {
         // 157.5 x 33.93 is 5343.975, which prints as 5343.98. Adding the 8.63 bonus to that
         // rounded amount would give 5352.61, so the expected 5352.60 shows that gross pay does
         // not start from the rounded figure. Overtime and holidays are set to zero so that
         // nothing else enters the sum.
         p.normalHours = 157.5;
         p.hourlyRate = 33.93;
         p.bonusAmount = 8.63;
         p.overtime1Hours = 0;
         p.overtime2Hours = 0;
         p.holidayCount = 0;
       },
       {{"normalPay", &PayFigures::normalPay, "5343.98"},
        {"grossPay", &PayFigures::grossPay, "5352.60"}}},
  };
  for (const Variation& v : variations) {
    // Fresh copies for each variation, so that one change does not carry over into the next.
    PayPeriod pay = workedExamplePay();
    EmployerRates rates = workedExampleRates();
    v.change(pay, rates);
    const PayFigures f = computePayFigures(pay, rates);
    for (const Expected& e : v.expected)
      EXPECT_EQ(printed(f.*(e.figure)), e.printed) << v.name << ": " << e.name;
  }
}

// 6.38 / 100 x 1125 is 71.775000000000005... when carried with a 64-bit significand, but
// 71.774999999999991... in plain double arithmetic: a half cent that must print 71.78.
TEST(PayFigures, HalfCentsFollowTheExtendedPrecision) {
  PayPeriod pay;
  // 90 x 12.5 gives a gross pay of exactly 1125, so the half cent comes from the percentage step
  // alone.
  pay.normalHours = 90;
  pay.hourlyRate = 12.5;
  pay.pensionPercent = 6.38;
  EmployerRates rates;
  // The same rate is used on the employer's side, so that a deduction and a charge must both round
  // up.
  rates.housingFundPercent = 6.38;
  const PayFigures f = computePayFigures(pay, rates);
  EXPECT_EQ(printed(f.grossPay), "1125.00");
  EXPECT_EQ(printed(f.pensionDeduction), "71.78");
  EXPECT_EQ(printed(f.housingFundCharge), "71.78");
}

TEST(PayFigures, ARecordOfZerosGivesZeroEverywhere) {
  const PayFigures f = computePayFigures(PayPeriod{}, EmployerRates{});
  const PayFigures zero{};
  // Compares bytes because -0.0 == 0.0 is true and would hide a negative zero. This relies on
  // PayFigures having no padding, whose bytes need not match.
  EXPECT_EQ(0, std::memcmp(&f, &zero, sizeof f)) << "some figure is not +0";
}

}  // namespace
}  // namespace billing::payroll
