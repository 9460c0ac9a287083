// The entry screen of the employee, and the notices of its save and open.
#pragma once

#include <string_view>

#include "payroll/employee.h"
#include "screen/terminal.h"

namespace billing::payroll {

// The notices shown (screen::showNotice) before a save and an open.
inline constexpr std::string_view kEmployeeSaveNotice = "ENREGISTREMENT DEMANDE une touche svp";
inline constexpr std::string_view kEmployeeOpenNotice = "LECTURE en cours:  une touche SVP ";

// The six prompts, each field replaced as soon as it is accepted; then the wait animation.
// Nothing is saved.
void enterEmployee(screen::Terminal& terminal, Employee& employee);

}  // namespace billing::payroll
