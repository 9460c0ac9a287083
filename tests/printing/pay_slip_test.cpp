#include "printing/pay_slip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/probes.h"
#include "payroll/worked_example.h"
#include "platform/terminal/cp437.h"
#include "support/golden.h"

using namespace billing;

namespace billing::printing {
namespace {

using namespace billing::platform::literals;
using billing::payroll::EmployerRates;
using billing::payroll::PayPeriod;
using testsupport::linesOf;

invoicing::CompanyHeader sampleHeader() {
  invoicing::CompanyHeader h;
  h.companyName = "BATIMENT DUPRE";
  h.companyAddress = "3 place Bellecour";
  h.companyPostcode = "69002";
  h.companyTown = "LYON";
  h.companyPhone = "78 00 00 00";
  h.registrationNumber = "RC LYON B 123 456 789";
  return h;
}

payroll::Employee sampleEmployee() {
  return {"MARTIN Paul", "12 rue des Lilas",   "69003",
          "LYON",        "1 55 03 69 123 456", "Maçon"_cp.str()};
}

// A record without overtime, holidays, bonus, meals or trips.
PayPeriod shortPay() {
  PayPeriod p = testsupport::workedExamplePay();
  p.overtime1Hours = 0;
  p.overtime2Hours = 0;
  p.holidayCount = 0;
  p.bonusAmount = 0;
  p.mealCount = 0;
  p.travelCount = 0;
  return p;
}

class PaySlipTest : public ::testing::Test {
 protected:
  // The slip of the record, built in memory.
  std::string print(const PayPeriod& pay, const EmployerRates& rates,
                    const invoicing::CompanyHeader& header = sampleHeader(),
                    const payroll::Employee& employee = sampleEmployee()) {
    return paySlipDocument(header, employee, {pay, rates}, payroll::computePayFigures(pay, rates));
  }
};

TEST_F(PaySlipTest, WorkedExample) {
  const std::string slip =
      print(testsupport::workedExamplePay(), testsupport::workedExampleRates());
  EXPECT_TRUE(testsupport::matchesGolden(slip, "payslip_worked_example.prn"));
  EXPECT_EQ(linesOf(slip).size(), 73u);
}

TEST_F(PaySlipTest, ShortFormLeavesOutTheOptionalRows) {
  const std::string slip = print(shortPay(), testsupport::workedExampleRates());
  EXPECT_TRUE(testsupport::matchesGolden(slip, "payslip_short.prn"));
  const std::vector<std::string> lines = linesOf(slip);
  ASSERT_EQ(lines.size(), 73u - 7u);
  // The hour line alone, two empty lines, then the gross pay.
  EXPECT_EQ(lines[18].substr(0, 15), "HEURES........:");
  EXPECT_EQ(lines[19], "");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21].substr(0, 17), "\x1b~11SALAIRE BRUT:");
}

// Long texts that break their lines, an allowance in the "%" form and a negative net to pay.
TEST_F(PaySlipTest, LongFieldsAndOverflowingAmounts) {
  PayPeriod p = testsupport::workedExamplePay();
  p.month = "MARS de l'an 1995 !";  // 19 characters: the period goes to a new line
  p.flatAllowance = 150;            // saved as %150.00, read back as 150
  p.mealRate = 1250;                // too wide for "###.##", and its total for "####.##"
  p.advancePaid = 32000;            // more than the total pay
  EmployerRates r = testsupport::workedExampleRates();
  r.urssafOffice = "RHONE ALPES, AGENCE 123";  // over 22 characters: the heading moves down
  invoicing::CompanyHeader h = sampleHeader();
  h.companyName = std::string(31, 'N');               // ends at column 35, the border still at 36
  h.companyAddress = std::string(32, 'A');            // pushes the border to a new line
  h.companyTown = "VILLEFRANCHE-SUR-SAONE CEDEX 99";  // 31 columns left after column 50
  const std::string slip = print(p, r, h);
  EXPECT_TRUE(testsupport::matchesGolden(slip, "payslip_long_fields.prn"));
}

TEST_F(PaySlipTest, SecondBandHoursAlonePrintTheirRow) {
  PayPeriod p = shortPay();
  p.overtime2Hours = 2;
  const std::vector<std::string> lines = linesOf(print(p, testsupport::workedExampleRates()));
  EXPECT_EQ(lines[18].substr(0, 15), "HEURES........:");
  EXPECT_EQ(lines[19],
            "HEURES sup....:    2.00    taux/h......:   60.00   TOTAL.......:     120.00");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[22], "\x1b~11SALAIRE BRUT:............................:" + std::string(22, ' ') +
                           " 6880.00");
}

}  // namespace
}  // namespace billing::printing
