// The employee box: the record shown on the screen.
#pragma once

#include "payroll/employee.h"
#include "screen/terminal.h"

namespace billing::payroll {

// The employee box (rows 15-23, columns 40-77) and a wait for a key; changes nothing.
void showEmployee(screen::Terminal& terminal, const Employee& employee);

}  // namespace billing::payroll
