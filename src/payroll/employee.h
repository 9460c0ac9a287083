// The employee record: entered field by field, saved to emp.dat, opened from it and shown in a
// small box on the screen.
#pragma once

#include <string>

#include "screen/terminal.h"

namespace payroll {

struct Employee {
  std::string employeeName;
  std::string employeeAddress;
  std::string employeePostcode;
  std::string employeeTown;
  std::string socialSecurityNumber;
  std::string qualification;
};

// The six prompts at column 18, rows 9 to 14, each field replaced as soon as it is accepted;
// then the wait animation. Nothing is saved.
void enterEmployee(screen::Terminal& terminal, Employee& employee);
// The request line, the wait animation, then emp.dat replaced with the six lines.
void saveEmployee(screen::Terminal& terminal, const Employee& employee);
// The reading line, the wait animation, then the six fields read from emp.dat (a missing file
// stops the program with 53, a short one with 62).
void openEmployee(screen::Terminal& terminal, Employee& employee);
// The employee box (rows 15-23, columns 40-77) and a wait for a key; changes nothing.
void showEmployee(screen::Terminal& terminal, const Employee& employee);

}  // namespace payroll
