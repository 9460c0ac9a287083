// One month of pay data and the employer rates, kept together in pay.dat and read back from it
// before every view and every pay slip.
#pragma once

#include <array>
#include <string>

#include "io/record_fields.h"

namespace billing::payroll {

struct PayPeriod {
  std::string month;
  std::string period;
  double normalHours = 0;
  double hourlyRate = 0;
  double overtime1Hours = 0;
  double overtime1Percent = 0;
  double overtime2Hours = 0;
  double overtime2Percent = 0;
  double holidayCount = 0;
  double bonusAmount = 0;
  double sicknessPercent = 0;
  double widowhoodPercent = 0;
  double oldAgePercent = 0;
  double unemploymentPercent = 0;
  double pensionPercent = 0;
  double travelCount = 0;
  double travelRate = 0;
  double mealCount = 0;
  double mealRate = 0;
  double advancePaid = 0;
  std::string payDate;
  double csgPercent = 0;
  double flatAllowance = 0;
};

struct EmployerRates {
  std::string urssafOffice;
  double employerSicknessPercent = 0;
  double workAccidentPercent = 0;
  double familyAllowancePercent = 0;
  double employerOldAgeCappedPercent = 0;
  double employerOldAgeUncappedPercent = 0;
  double employerUnemploymentPercent = 0;
  double employerPensionPercent = 0;
  double housingFundPercent = 0;
  double wageGuaranteePercent = 0;
};

// The two records as pay.dat keeps them, the month's data first.
struct PayRecord {
  PayPeriod period;
  EmployerRates rates;
};

// The 33 fields in the one order of the entry screens and of pay.dat, with each prompt (asked at
// its row and column in its fixed colour) and the form in which it is saved.
extern const std::array<io::Field<PayRecord>, 33> kPayFields;

// Replaces pay.dat with its 33 lines (io::StopError on failure).
void savePay(const PayRecord& record);
// The 33 items of pay.dat (io::StopError 53 when it is missing, 62 when short).
PayRecord loadPay();

}  // namespace billing::payroll
