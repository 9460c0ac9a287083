#include "payroll/pay_view.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io/number_format.h"
#include "payroll/pay_fields.h"
#include "platform/cp437.h"
#include "screen/drawing.h"

namespace payroll {

using namespace platform::literals;

namespace {

constexpr int kZoneWidth = 14;
// The last zone that still leaves 14 columns before column 80.
constexpr int kLastZoneStart = 57;
constexpr int kRowStart = 12;

struct ZoneMove {};
// A unit mark or caption (a string: a _cp literal is a temporary), a field of the record, or a zone
// move.
using ViewItem = std::variant<std::string, PayMember, ZoneMove>;

struct ViewRow {
  int row;
  std::vector<ViewItem> items;
};

const ZoneMove zone;

// Rows 10, 18 and 19 stay empty. Row 9 shows the hourly rate again beside the holiday formula.
const std::vector<ViewRow>& viewRows() {
  static const std::vector<ViewRow> rows = {
      {4, {std::string("mois : "), &PayPeriod::month}},
      {5, {"période : "_cp.str(), &PayPeriod::period}},
      {6, {&PayPeriod::normalHours, zone, &PayPeriod::hourlyRate, std::string("fh")}},
      {7, {&PayPeriod::overtime1Hours, zone, &PayPeriod::overtime1Percent, std::string("% fh")}},
      {8, {&PayPeriod::overtime2Hours, zone, &PayPeriod::overtime2Percent, std::string("% fh")}},
      {9, {&PayPeriod::holidayCount, zone, &PayPeriod::hourlyRate, std::string("(J*fh)*8")}},
      {11, {zone, zone, &PayPeriod::bonusAmount, std::string("F")}},
      {12, {&PayPeriod::sicknessPercent, std::string("%")}},
      {13,
       {&PayPeriod::oldAgePercent, std::string("%"), zone, &PayPeriod::unemploymentPercent,
        std::string("%")}},
      {14, {&PayPeriod::pensionPercent, std::string("%")}},
      {15, {&PayPeriod::travelCount, zone, zone, &PayPeriod::travelRate, std::string("F")}},
      {16, {&PayPeriod::mealCount, zone, zone, &PayPeriod::mealRate, std::string("F")}},
      {17, {zone, zone, &PayPeriod::advancePaid, std::string("f"), zone, &PayPeriod::payDate}},
      {20, {&EmployerRates::urssafOffice}},
  };
  return rows;
}

}  // namespace

void moveToNextZone(screen::Screen& screen) {
  const int column = screen.column();
  const int next = (column - 1) / kZoneWidth * kZoneWidth + 1 + kZoneWidth;
  if (next > kLastZoneStart)
    screen.newLine();
  else
    screen.write(std::string(next - column, ' '));
}

void viewPay(screen::Terminal& terminal, const PayPeriod& pay, const EmployerRates& rates) {
  screen::Screen& s = terminal.screen();
  s.setColours(terminal.scheme().selectBack, terminal.scheme().boxBack);
  screen::drawFrame(terminal, 3, 10, 24, 50);
  s.setForeground(15);
  for (const ViewRow& row : viewRows()) {
    s.locate(row.row, kRowStart);
    for (const ViewItem& item : row.items) {
      if (std::holds_alternative<ZoneMove>(item)) {
        moveToNextZone(s);
      } else if (const auto* mark = std::get_if<std::string>(&item)) {
        s.write(*mark);
      } else {
        const PayMember& member = std::get<PayMember>(item);
        if (const std::string* text = textField(member, pay, rates))
          s.write(*text);
        else
          s.write(io::formatFree(*numberField(member, pay, rates)));
      }
    }
    s.newLine();
  }
  screen::waitAnimation(terminal);
}

}  // namespace payroll
