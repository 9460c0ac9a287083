// The employee record: entered field by field, saved to emp.dat, opened from it and shown in a
// small box on the screen.
#pragma once

#include <string>
#include <string_view>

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
// The notices shown before a save and an open.
inline constexpr std::string_view kEmployeeSaveNotice = "ENREGISTREMENT DEMANDE une touche svp";
inline constexpr std::string_view kEmployeeOpenNotice = "LECTURE en cours:  une touche SVP ";
// Replaces emp.dat with the six lines (io::StopError on failure).
void saveEmployee(const Employee& employee);
// The six fields read from emp.dat (io::StopError 53 when it is missing, 62 when short).
Employee loadEmployee();
// The employee box (rows 15-23, columns 40-77) and a wait for a key; changes nothing.
void showEmployee(screen::Terminal& terminal, const Employee& employee);

}  // namespace payroll
