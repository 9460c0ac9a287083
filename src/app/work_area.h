// The records held while the program runs, created empty at start and kept until it ends.
#pragma once

#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"

namespace billing::app {

struct WorkArea {
  invoicing::CompanyHeader header;
  invoicing::Invoice invoice;
  payroll::Employee employee;
  payroll::PayRecord pay;
};

}  // namespace billing::app
