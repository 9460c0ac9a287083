// The employee record: six texts, kept in emp.dat one a line.
#pragma once

#include <array>
#include <string>

#include "io/record_fields.h"

namespace billing::payroll {

struct Employee {
  std::string employeeName;
  std::string employeeAddress;
  std::string employeePostcode;
  std::string employeeTown;
  std::string socialSecurityNumber;
  std::string qualification;
};

// The fields in the order of the entry screen, of emp.dat and of the box, with their prompts and
// places (column 18, rows 9 to 14).
extern const std::array<io::Field<Employee>, 6> kEmployeeFields;

// Replaces emp.dat with the six lines (io::StopError on failure).
void saveEmployee(const Employee& employee);
// The six fields read from emp.dat (io::StopError 53 when it is missing, 62 when short).
Employee loadEmployee();

}  // namespace billing::payroll
