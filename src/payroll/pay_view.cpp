/*
 * Shows a pay record in a framed box, driven by a table of rows whose items are marks, record
 * fields or moves to the next print zone. viewPay places the cursor at the start of each row and
 * visits its items in turn, and ItemWriter writes each one where the previous one ended. The
 * record is only read, and nothing is computed from it.
 */
#include "payroll/pay_view.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io/line_layout.h"
#include "io/number_format.h"
#include "platform/terminal/cp437.h"
#include "screen/drawing.h"

namespace billing::payroll {

using namespace billing::platform::literals;

namespace {

// A column, despite the name: every row's text begins here, two columns inside the frame's left
// border at column 10.
constexpr int kRowStart = 12;

template <auto Member>
constexpr auto month = io::member<&PayRecord::period, Member>();

// Carries no data: its type alone tells the visitor to advance, and two in a row skip a whole
// zone.
struct ZoneMove {};
// A unit mark or caption, a text or a number of the record, or a zone move.
using ViewItem = std::variant<std::string_view, io::Slot<PayRecord, std::string>,
                              io::Slot<PayRecord, double>, ZoneMove>;

struct ViewRow {
  int row;
  std::vector<ViewItem> items;
};

constexpr ZoneMove zone;
// Named apart from the table: a converted literal inside its braced lists crashes clang 14.
constexpr std::string_view kPeriodLabel = "période : "_cp;

// Rows 10, 18 and 19 stay empty. Row 9 shows the hourly rate again beside the holiday formula.
const std::vector<ViewRow>& viewRows() {
  // Built on the first call and kept for later ones. Not every field is shown: widowhoodPercent,
  // csgPercent, flatAllowance and all employer percentages have no item here.
  static const std::vector<ViewRow> rows = {
      {4, {"mois : ", month<&PayPeriod::month>}},
      {5, {kPeriodLabel, month<&PayPeriod::period>}},
      {6, {month<&PayPeriod::normalHours>, zone, month<&PayPeriod::hourlyRate>, "fh"}},
      {7, {month<&PayPeriod::overtime1Hours>, zone, month<&PayPeriod::overtime1Percent>, "% fh"}},
      {8, {month<&PayPeriod::overtime2Hours>, zone, month<&PayPeriod::overtime2Percent>, "% fh"}},
      {9, {month<&PayPeriod::holidayCount>, zone, month<&PayPeriod::hourlyRate>, "(J*fh)*8"}},
      {11, {zone, zone, month<&PayPeriod::bonusAmount>, "F"}},
      {12, {month<&PayPeriod::sicknessPercent>, "%"}},
      {13,
       {month<&PayPeriod::oldAgePercent>, "%", zone, month<&PayPeriod::unemploymentPercent>, "%"}},
      {14, {month<&PayPeriod::pensionPercent>, "%"}},
      {15, {month<&PayPeriod::travelCount>, zone, zone, month<&PayPeriod::travelRate>, "F"}},
      {16, {month<&PayPeriod::mealCount>, zone, zone, month<&PayPeriod::mealRate>, "F"}},
      {17, {zone, zone, month<&PayPeriod::advancePaid>, "f", zone, month<&PayPeriod::payDate>}},
      {20, {io::member<&PayRecord::rates, &EmployerRates::urssafOffice>()}},
  };
  return rows;
}

// Writes one item of a row at the cursor.
struct ItemWriter {
  // Both members are references, so a writer must not outlive the screen or the record. A new
  // alternative in ViewItem needs an overload below for std::visit.
  screen::Screen& screen;
  const PayRecord& record;
  void operator()(std::string_view mark) const { screen.write(mark); }
  void operator()(const io::Slot<PayRecord, std::string>& text) const {
    screen.write(text.in(record));
  }
  void operator()(const io::Slot<PayRecord, double>& number) const {
    screen.write(io::formatFree(number.in(record)));
  }
  void operator()(ZoneMove) const { moveToNextZone(screen); }
};

}  // namespace

// Pads with spaces instead of moving the cursor, so the cells passed over are blanked. With the
// cursor at column 20 and the next zone at 29, nine spaces are written; a result of 0 means no
// zone is left on the row, and the text goes on below.
void moveToNextZone(screen::Screen& screen) {
  const int column = screen.column();
  if (const int next = io::nextZoneStart(column); next == 0)
    screen.newLine();
  else
    screen.write(std::string(static_cast<std::size_t>(next - column), ' '));
}

void viewPay(screen::Terminal& terminal, const PayRecord& record) {
  screen::Screen& s = terminal.screen();
  s.setColours(terminal.scheme().box());
  screen::drawFrame(terminal, 3, 10, 24, 50);
  // Set after the frame, which is drawn while the box colours are in force.
  s.setForeground(screen::PcColour::White);
  const ItemWriter write{s, record};
  for (const ViewRow& row : viewRows()) {
    s.locate(row.row, kRowStart);
    // An item's column depends on the width of those before it; only a zone move lines values up
    // between rows.
    for (const ViewItem& item : row.items) std::visit(write, item);
    s.newLine();
  }
  screen::waitAnimation(terminal);
}

}  // namespace billing::payroll
