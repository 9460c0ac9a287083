#include "payroll/pay_figures.h"

#include "io/extended_precision.h"

namespace billing::payroll {

namespace {

// Each formula carries its intermediate results with a 64-bit significand and only the stored
// result is rounded to double; at a half cent that decides which way a printed amount rounds.
using billing::io::Extended;

double stored(Extended value) { return static_cast<double>(value); }

// A contribution or a charge: its percentage of the gross pay.
double shareOfGross(double percent, double grossPay) {
  return stored(Extended{percent} / 100 * grossPay);
}

}  // namespace

PayFigures computePayFigures(const PayPeriod& pay, const EmployerRates& rates) {
  PayFigures f;
  const Extended hourlyRate = pay.hourlyRate;

  f.normalPay = stored(Extended{pay.normalHours} * hourlyRate);
  f.overtime1Rate = stored(Extended{pay.overtime1Percent} / 100 * hourlyRate + hourlyRate);
  f.overtime1Pay = stored(Extended{pay.overtime1Hours} * f.overtime1Rate);
  f.overtime2Rate = stored(hourlyRate * kOvertime2Uplift + hourlyRate);
  f.overtime2Pay = stored(Extended{pay.overtime2Hours} * f.overtime2Rate);
  f.holidayPay = stored(hourlyRate * kHoursPerHoliday * pay.holidayCount);
  // Each product is formed anew rather than taken from the pay figures above.
  f.grossPay = stored(Extended{pay.normalHours} * hourlyRate + pay.bonusAmount +
                      Extended{f.overtime1Rate} * pay.overtime1Hours +
                      Extended{f.overtime2Rate} * pay.overtime2Hours +
                      hourlyRate * kHoursPerHoliday * pay.holidayCount);

  f.sicknessDeduction = shareOfGross(pay.sicknessPercent, f.grossPay);
  f.widowhoodDeduction = shareOfGross(pay.widowhoodPercent, f.grossPay);
  f.oldAgeDeduction = shareOfGross(pay.oldAgePercent, f.grossPay);
  f.unemploymentDeduction = shareOfGross(pay.unemploymentPercent, f.grossPay);
  f.pensionDeduction = shareOfGross(pay.pensionPercent, f.grossPay);
  f.csgDeduction = stored(Extended{f.grossPay} * kCsgBaseFactor * (Extended{pay.csgPercent} / 100));
  f.csgBase = stored(Extended{f.grossPay} * kCsgBaseFactor);

  f.deductionsSubtotal =
      stored(Extended{f.sicknessDeduction} + f.widowhoodDeduction + f.oldAgeDeduction +
             f.unemploymentDeduction + f.pensionDeduction + f.csgDeduction);
  f.totalDeductions = stored(Extended{f.deductionsSubtotal} - pay.flatAllowance);
  // The CSG counts among the deductions but is added back: taxable pay is net pay plus the CSG.
  f.taxablePay =
      stored(Extended{f.grossPay} - f.deductionsSubtotal + pay.flatAllowance + f.csgDeduction);
  f.netPay = stored(Extended{f.taxablePay} - f.csgDeduction);

  f.mealAllowance = stored(Extended{pay.mealCount} * pay.mealRate);
  f.travelAllowance = stored(Extended{pay.travelCount} * pay.travelRate);
  f.totalPay = stored(Extended{pay.mealCount} * pay.mealRate + f.netPay +
                      Extended{pay.travelCount} * pay.travelRate);
  f.netToPay = stored(Extended{f.totalPay} - pay.advancePaid);

  // The order in which the charges are added up, not the order in which they are printed.
  f.employerSicknessCharge = shareOfGross(rates.employerSicknessPercent, f.grossPay);
  f.workAccidentCharge = shareOfGross(rates.workAccidentPercent, f.grossPay);
  f.familyAllowanceCharge = shareOfGross(rates.familyAllowancePercent, f.grossPay);
  f.employerOldAgeCappedCharge = shareOfGross(rates.employerOldAgeCappedPercent, f.grossPay);
  f.employerUnemploymentCharge = shareOfGross(rates.employerUnemploymentPercent, f.grossPay);
  f.employerPensionCharge = shareOfGross(rates.employerPensionPercent, f.grossPay);
  f.housingFundCharge = shareOfGross(rates.housingFundPercent, f.grossPay);
  f.wageGuaranteeCharge = shareOfGross(rates.wageGuaranteePercent, f.grossPay);
  f.employerOldAgeUncappedCharge = shareOfGross(rates.employerOldAgeUncappedPercent, f.grossPay);
  f.totalEmployerCharges =
      stored(Extended{f.employerSicknessCharge} + f.workAccidentCharge + f.familyAllowanceCharge +
             f.employerOldAgeCappedCharge + f.employerUnemploymentCharge + f.employerPensionCharge +
             f.housingFundCharge + f.wageGuaranteeCharge + f.employerOldAgeUncappedCharge);
  return f;
}

}  // namespace billing::payroll
