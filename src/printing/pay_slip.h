// The pay slip: the last saved month of pay with every computed amount, the employee and the
// employer charges beside the company's box.
#pragma once

#include "invoicing/company_header.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"
#include "platform/printer_port.h"
#include "screen/terminal.h"

namespace printing {

// Reloads the pay record from pay.dat (replacing the one in memory), computes the pay figures and
// sends the slip at once: no frame, no readiness prompt. The employee and the company come from
// memory.
void printPaySlip(screen::Terminal& terminal, platform::PrinterPort& port,
                  const invoicing::CompanyHeader& header, const payroll::Employee& employee,
                  payroll::PayPeriod& pay, payroll::EmployerRates& rates);

}  // namespace printing
