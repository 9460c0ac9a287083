// One month of pay data and the employer rates: entered over three screens, saved together to
// pay.dat and read back from it before every view and every pay slip.
#pragma once

#include <string>
#include <string_view>

#include "screen/terminal.h"

namespace payroll {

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

// The three entry screens (the employee box stays visible below the first), each field replaced
// as soon as it is accepted; then the wait animation. Nothing is saved or computed.
void enterPay(screen::Terminal& terminal, PayPeriod& pay, EmployerRates& rates);
// The notices shown before a save and a read.
inline constexpr std::string_view kPaySaveNotice = "SAUVEGARDE DEMANDEE: une touche svp";
inline constexpr std::string_view kPayReadNotice = "LECTURE EN COURS une touche SVP";
// Replaces pay.dat with its 33 lines (io::StopError on failure).
void savePay(const PayPeriod& pay, const EmployerRates& rates);
// The 33 items of pay.dat read into both records (io::StopError 53 when it is missing, 62 when
// short).
void loadPay(PayPeriod& pay, EmployerRates& rates);

}  // namespace payroll
