// The payroll save and read items as the menu runs them: the notice and its wait, then the file.
#pragma once

#include "payroll/employee_entry.h"
#include "payroll/pay_entry.h"
#include "screen/notice.h"

using namespace billing;

namespace testsupport {

// The notice waits for a key before the file is written, so a test must queue one first.
inline void saveEmployeeAfterNotice(screen::Terminal& terminal, const payroll::Employee& e) {
  screen::showNotice(terminal, payroll::kEmployeeSaveNotice);
  payroll::saveEmployee(e);
}

// The record is assigned after the load has returned, so a load that throws leaves the caller's
// employee as it was.
inline void openEmployeeAfterNotice(screen::Terminal& terminal, payroll::Employee& e) {
  screen::showNotice(terminal, payroll::kEmployeeOpenNotice);
  e = payroll::loadEmployee();
}

// Both halves go into one record, since pay.dat holds them together.
inline void savePayAfterNotice(screen::Terminal& terminal, const payroll::PayPeriod& pay,
                               const payroll::EmployerRates& rates) {
  screen::showNotice(terminal, payroll::kPaySaveNotice);
  payroll::savePay({pay, rates});
}

inline void loadPayAfterNotice(screen::Terminal& terminal, payroll::PayPeriod& pay,
                               payroll::EmployerRates& rates) {
  screen::showNotice(terminal, payroll::kPayReadNotice);
  // Read into a local first: if the load throws, neither the pay nor the rates have been changed.
  payroll::PayRecord record = payroll::loadPay();
  pay = record.period;
  rates = record.rates;
}

}  // namespace testsupport
