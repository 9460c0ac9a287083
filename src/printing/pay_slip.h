// The pay slip: one month of pay with every computed amount, the employee and the employer
// charges beside the company's box.
#pragma once

#include <string>

#include "invoicing/company_header.h"
#include "payroll/employee.h"
#include "payroll/pay_figures.h"
#include "payroll/pay_record.h"

namespace billing::printing {

// The slip as printed, from the records and the figures computed from the pay record.
std::string paySlipDocument(const invoicing::CompanyHeader& header,
                            const payroll::Employee& employee, const payroll::PayRecord& pay,
                            const payroll::PayFigures& figures);

}  // namespace billing::printing
