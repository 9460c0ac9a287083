// The pay computation: every amount of the pay slip, computed afresh from one month's pay record.
#pragma once

#include "payroll/pay_record.h"

namespace billing::payroll {

// Francs, each the result of one step of the computation, rounded to double.
struct PayFigures {
  double normalPay = 0;
  double overtime1Rate = 0;
  double overtime1Pay = 0;
  double overtime2Rate = 0;
  double overtime2Pay = 0;
  double holidayPay = 0;
  double grossPay = 0;
  double sicknessDeduction = 0;
  double widowhoodDeduction = 0;
  double oldAgeDeduction = 0;
  double unemploymentDeduction = 0;
  double pensionDeduction = 0;
  double csgDeduction = 0;
  double csgBase = 0;
  double deductionsSubtotal = 0;
  double totalDeductions = 0;
  double taxablePay = 0;
  double netPay = 0;
  double mealAllowance = 0;
  double travelAllowance = 0;
  double totalPay = 0;
  double netToPay = 0;
  double employerSicknessCharge = 0;
  double workAccidentCharge = 0;
  double familyAllowanceCharge = 0;
  double employerOldAgeCappedCharge = 0;
  double employerUnemploymentCharge = 0;
  double employerPensionCharge = 0;
  double housingFundCharge = 0;
  double wageGuaranteeCharge = 0;
  double employerOldAgeUncappedCharge = 0;
  double totalEmployerCharges = 0;
};

// The second overtime band is paid at the hourly rate raised by this fixed share; the percentage
// stored for that band is shown but not used.
inline constexpr double kOvertime2Uplift = 0.5;
inline constexpr double kHoursPerHoliday = 8;
// 95 % of the gross pay forms the CSG base; the factor is the single-precision 0.95, so the base
// lies a hair below 95 % (a gross of 8100 gives 7694.9999034...).
inline constexpr double kCsgBaseFactor = static_cast<double>(0.95f);

// Pure: reads the two records, changes nothing.
PayFigures computePayFigures(const PayPeriod& pay, const EmployerRates& rates);

}  // namespace billing::payroll
