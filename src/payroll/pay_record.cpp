#include "payroll/pay_record.h"

#include <span>
#include <string_view>

#include "io/data_file.h"
#include "io/number_format.h"
#include "payroll/pay_fields.h"
#include "screen/drawing.h"
#include "screen/field_entry.h"

namespace payroll {

namespace {

constexpr const char* kFileName = "pay.dat";

// Where each of the three entry screens asks its fields.
constexpr std::size_t kFirstScreenEnd = 9;    // month .. holidayCount
constexpr std::size_t kSecondScreenEnd = 23;  // bonusAmount .. flatAllowance
constexpr std::size_t kHourlyRateIndex = 3;
constexpr int kFirstScreenColumn = 42;
constexpr int kSecondScreenColumn = 6;
constexpr int kThirdScreenColumn = 42;

void askFields(screen::Terminal& terminal, std::span<const PayField> fields, int column,
               PayPeriod& pay, EmployerRates& rates) {
  screen::Screen& s = terminal.screen();
  for (const PayField& field : fields) {
    s.locate(field.entryRow, column);
    s.setForeground(field.entryForeground);
    if (std::string* text = textField(field.member, pay, rates))
      *text = screen::enterText(terminal, field.prompt);
    else
      *numberField(field.member, pay, rates) = screen::enterNumber(terminal, field.prompt);
  }
}

}  // namespace

void enterPay(screen::Terminal& terminal, PayPeriod& pay, EmployerRates& rates) {
  screen::Screen& s = terminal.screen();
  const std::span<const PayField> fields(kPayFields);

  s.setColours(terminal.scheme().selectBack, terminal.scheme().boxBack);
  screen::drawFrame(terminal, 3, 40, 14, 77);
  askFields(terminal, fields.first(kHourlyRateIndex + 1), kFirstScreenColumn, pay, rates);
  // The accepted hourly rate is echoed over its own prompt, in the colour it was asked in.
  s.locate(7, 50);
  s.writeLine(io::formatFree(pay.hourlyRate));
  askFields(terminal, fields.subspan(kHourlyRateIndex + 1, kFirstScreenEnd - kHourlyRateIndex - 1),
            kFirstScreenColumn, pay, rates);

  screen::drawFrame(terminal, 2, 4, 24, 39);
  askFields(terminal, fields.subspan(kFirstScreenEnd, kSecondScreenEnd - kFirstScreenEnd),
            kSecondScreenColumn, pay, rates);

  // This frame covers the first screen's frame and the employee box.
  screen::drawFrame(terminal, 2, 40, 24, 77);
  s.locate(4, 42);
  s.setForeground(15);
  s.writeLine(".......CHARGES PATRONALES....... ");
  askFields(terminal, fields.subspan(kSecondScreenEnd), kThirdScreenColumn, pay, rates);

  screen::waitAnimation(terminal);
}

void savePay(const PayPeriod& pay, const EmployerRates& rates) {
  io::OutputFile file(kFileName);
  for (const PayField& field : kPayFields) {
    if (const std::string* text = textField(field.member, pay, rates)) {
      file.writeLine(*text);
    } else {
      const double value = *numberField(field.member, pay, rates);
      file.writeLine(field.saveFormat.empty() ? io::formatFree(value)
                                              : io::formatUsing(field.saveFormat, value));
    }
  }
  file.close();
}

void loadPay(PayPeriod& pay, EmployerRates& rates) {
  io::InputFile file(kFileName);
  for (const PayField& field : kPayFields) {
    if (std::string* text = textField(field.member, pay, rates))
      *text = file.readText();
    else
      *numberField(field.member, pay, rates) = file.readNumber();
  }
}

}  // namespace payroll
