// The employee record and emp.dat.
#pragma once

#include <string>

namespace payroll {

struct Employee {
  std::string employeeName;
  std::string employeeAddress;
  std::string employeePostcode;
  std::string employeeTown;
  std::string socialSecurityNumber;
  std::string qualification;
};

}  // namespace payroll
