// The month of pay used across the payroll and pay slip tests: 169 hours at 40 francs, both
// overtime bands, a holiday, a bonus, meals, trips and an advance, with every rate set.
#pragma once

#include "payroll/pay_record.h"

using namespace billing;

namespace testsupport {

inline payroll::PayPeriod workedExamplePay() {
  payroll::PayPeriod p;
  p.month = "MARS";
  p.period = "01/03 au 31/03";
  p.normalHours = 169;
  p.hourlyRate = 40;
  p.overtime1Hours = 8;
  p.overtime1Percent = 25;
  p.overtime2Hours = 2;
  p.overtime2Percent = 50;
  p.holidayCount = 1;
  p.bonusAmount = 500;
  p.sicknessPercent = 6.8;
  p.widowhoodPercent = 0.1;
  p.oldAgePercent = 6.55;
  p.unemploymentPercent = 2.42;
  p.pensionPercent = 2;
  p.travelCount = 4;
  p.travelRate = 30;
  p.mealCount = 20;
  p.mealRate = 15;
  p.advancePaid = 1000;
  p.payDate = "31/03/95";
  p.csgPercent = 2.4;
  p.flatAllowance = 0;
  return p;
}

inline payroll::EmployerRates workedExampleRates() {
  payroll::EmployerRates r;
  r.urssafOffice = "LYON";
  r.employerSicknessPercent = 12.8;
  r.workAccidentPercent = 2.5;
  r.familyAllowancePercent = 5.4;
  r.employerOldAgeCappedPercent = 8.2;
  r.employerOldAgeUncappedPercent = 1.6;
  r.employerUnemploymentPercent = 4.18;
  r.employerPensionPercent = 3;
  r.housingFundPercent = 0.1;
  r.wageGuaranteePercent = 0.25;
  return r;
}

}  // namespace testsupport
