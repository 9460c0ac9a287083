#include "payroll/employee.h"

#include <string_view>

#include "io/data_file.h"
#include "platform/cp437.h"
#include "screen/drawing.h"
#include "screen/field_entry.h"

namespace payroll {

using namespace platform::literals;

namespace {

constexpr const char* kFileName = "emp.dat";

// The six fields in the order of the entry screen, of emp.dat and of the box, with the row and
// the fixed foreground of each box line.
struct EmployeeField {
  std::string Employee::*member;
  std::string prompt;  // held as strings: a _cp literal is a temporary value
  std::string boxLabel;
  int boxForeground;
};

const EmployeeField kFields[] = {
    {&Employee::employeeName, "NOM:", "nom: ", 3},
    {&Employee::employeeAddress, "Adresse:", "adresse: ", 2},
    {&Employee::employeePostcode, "Code postal:", "codeP: ", 4},
    {&Employee::employeeTown, "Ville:", "ville: ", 5},
    {&Employee::socialSecurityNumber, "N°SS:"_cp.str(), "N°SS: "_cp.str(), 9},
    {&Employee::qualification, "Qualif. :", "qualif.:", 10},
};

constexpr int kFirstPromptRow = 9;
constexpr int kPromptColumn = 18;
constexpr int kFirstBoxLine = 17;
constexpr int kBoxTextColumn = 42;

}  // namespace

void enterEmployee(screen::Terminal& terminal, Employee& employee) {
  int row = kFirstPromptRow;
  for (const EmployeeField& field : kFields) {
    terminal.screen().locate(row++, kPromptColumn);
    employee.*field.member = screen::enterText(terminal, field.prompt);
  }
  screen::waitAnimation(terminal);
}

void saveEmployee(const Employee& employee) {
  io::OutputFile file(kFileName);
  for (const EmployeeField& field : kFields) file.writeLine(employee.*field.member);
  file.close();
}

Employee loadEmployee() {
  io::InputFile file(kFileName);
  Employee employee;
  for (const EmployeeField& field : kFields) employee.*field.member = file.readText();
  return employee;
}

void showEmployee(screen::Terminal& terminal, const Employee& employee) {
  screen::Screen& s = terminal.screen();
  s.setColours(terminal.scheme().selectBack, terminal.scheme().boxBack);
  screen::drawFrame(terminal, 15, 40, 23, 77);
  int row = kFirstBoxLine;
  for (const EmployeeField& field : kFields) {
    s.locate(row++, kBoxTextColumn);
    s.setForeground(field.boxForeground);
    s.write(field.boxLabel);
    s.writeLine(employee.*field.member);
  }
  screen::waitAnimation(terminal);
}

}  // namespace payroll
