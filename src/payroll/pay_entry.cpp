#include "payroll/pay_entry.h"

#include <span>

#include "io/number_format.h"
#include "screen/drawing.h"
#include "screen/field_table_entry.h"

namespace billing::payroll {

namespace {

// Where the table's fields split into the three screens, and the hourly rate, echoed once asked.
constexpr std::size_t kFirstScreenEnd = 9;    // month .. holidayCount
constexpr std::size_t kSecondScreenEnd = 23;  // bonusAmount .. flatAllowance
constexpr std::size_t kHourlyRateIndex = 3;

}  // namespace

void enterPay(screen::Terminal& terminal, PayRecord& record) {
  screen::Screen& s = terminal.screen();
  const std::span<const io::Field<PayRecord>> fields(kPayFields);

  s.setColours(terminal.scheme().box());
  screen::drawFrame(terminal, 3, 40, 14, 77);
  screen::enterFields(terminal, record, fields.first(kHourlyRateIndex + 1));
  // The accepted hourly rate is echoed over its own prompt, in the colour it was asked in.
  s.locate(7, 50);
  s.writeLine(io::formatFree(record.period.hourlyRate));
  screen::enterFields(terminal, record,
                      fields.subspan(kHourlyRateIndex + 1, kFirstScreenEnd - kHourlyRateIndex - 1));

  screen::drawFrame(terminal, 2, 4, 24, 39);
  screen::enterFields(terminal, record,
                      fields.subspan(kFirstScreenEnd, kSecondScreenEnd - kFirstScreenEnd));

  // This frame covers the first screen's frame and the employee box.
  screen::drawFrame(terminal, 2, 40, 24, 77);
  s.locate(4, 42);
  s.setForeground(screen::PcColour::White);
  s.writeLine(".......CHARGES PATRONALES....... ");
  screen::enterFields(terminal, record, fields.subspan(kSecondScreenEnd));

  screen::waitAnimation(terminal);
}

}  // namespace billing::payroll
