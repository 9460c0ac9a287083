/*
 * Passes the employee table to the shared field entry, which fills the caller's record, then runs
 * the wait animation.
 */
#include "payroll/employee_entry.h"

#include "screen/drawing.h"
#include "screen/field_table_entry.h"

namespace billing::payroll {

void enterEmployee(screen::Terminal& terminal, Employee& employee) {
  screen::enterFields<Employee>(terminal, employee, kEmployeeFields);
  screen::waitAnimation(terminal);
}

}  // namespace billing::payroll
