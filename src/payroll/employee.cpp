/*
 * Ties each text of the employee record to its prompt and screen place in one table, and passes
 * that table to both the save and the load, so the two agree on the order of the lines.
 */
#include "payroll/employee.h"

#include "platform/files/data_file_names.h"
#include "platform/terminal/cp437.h"

namespace billing::payroll {

using namespace billing::platform::literals;

namespace {

constexpr std::string_view kFileName = platform::kEmployeeFile;

}  // namespace

// Moving a row changes the layout of emp.dat too: a file saved earlier would then load into the
// wrong fields.
constexpr std::array<io::Field<Employee>, 6> kEmployeeFields = {{
    {io::member<&Employee::employeeName>(), "NOM:", 9, 18},
    {io::member<&Employee::employeeAddress>(), "Adresse:", 10, 18},
    {io::member<&Employee::employeePostcode>(), "Code postal:", 11, 18},
    {io::member<&Employee::employeeTown>(), "Ville:", 12, 18},
    {io::member<&Employee::socialSecurityNumber>(), "N°SS:"_cp, 13, 18},
    {io::member<&Employee::qualification>(), "Qualif. :", 14, 18},
}};

// std::array accepts fewer rows than its size and fills up the rest, so the declared 6 alone would
// not reveal a forgotten row.
static_assert(io::everyFieldPlaced(kEmployeeFields), "a row of the table is missing");
static_assert(io::askedFields(kEmployeeFields) == kEmployeeFields.size(), "every field is asked");

void saveEmployee(const Employee& employee) {
  io::saveRecord<Employee>(std::string(kFileName), employee, kEmployeeFields);
}

Employee loadEmployee() {
  return io::loadRecord<Employee>(std::string(kFileName), kEmployeeFields);
}

}  // namespace billing::payroll
