/*
 * Draws the employee record in a framed box by walking a constant table that pairs each field with
 * a label and a colour. Screen rows are counted up from the table order, so moving a table row
 * moves the line on screen, and the record is only read.
 */
#include "payroll/employee_view.h"

#include <array>
#include <string_view>

#include "platform/terminal/cp437.h"
#include "screen/drawing.h"

namespace billing::payroll {

using namespace billing::platform::literals;

namespace {

// One line of the box a field, in the order of the record, each in its fixed colour.
struct BoxLine {
  io::Slot<Employee, std::string> field;
  std::string_view label;
  screen::PcColour foreground;
};

using enum screen::PcColour;
constexpr std::array<BoxLine, 6> kBoxLines = {{
    {io::member<&Employee::employeeName>(), "nom: ", Cyan},
    {io::member<&Employee::employeeAddress>(), "adresse: ", Green},
    {io::member<&Employee::employeePostcode>(), "codeP: ", Red},
    {io::member<&Employee::employeeTown>(), "ville: ", Magenta},
    {io::member<&Employee::socialSecurityNumber>(), "N°SS: "_cp, LightBlue},
    {io::member<&Employee::qualification>(), "qualif.:", LightGreen},
}};

// The frame spans rows 15 to 23, so six lines from 17 end at row 22; a seventh would overwrite the
// bottom border.
constexpr int kFirstBoxLine = 17;
constexpr int kBoxTextColumn = 42;

}  // namespace

void showEmployee(screen::Terminal& terminal, const Employee& employee) {
  screen::Screen& s = terminal.screen();
  s.setColours(terminal.scheme().box());
  screen::drawFrame(terminal, 15, 40, 23, 77);
  int row = kFirstBoxLine;
  for (const BoxLine& line : kBoxLines) {
    // Each line is placed explicitly, so nothing depends on where writeLine leaves the cursor.
    s.locate(row++, kBoxTextColumn);
    s.setForeground(line.foreground);
    s.write(line.label);
    s.writeLine(line.field.in(employee));
  }
  screen::waitAnimation(terminal);
}

}  // namespace billing::payroll
