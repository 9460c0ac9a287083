/*
 * Checks what viewPay leaves on the screen for records that have first been saved and loaded back.
 * The fixture queues one key for each wait, then compares stretches of rows with expected texts.
 * The layout rests on print zones of 14 columns starting at 1, 15, 29, 43 and 57, so the first
 * test checks the zone move by itself.
 */
#include "payroll/pay_view.h"

#include <gtest/gtest.h>

#include <string>

#include "payroll/notice_then_file.h"
#include "payroll/probes.h"
#include "payroll/worked_example.h"
#include "platform/terminal/cp437.h"
#include "support/temp_dir.h"

using namespace billing;

namespace billing::payroll {
namespace {

using namespace billing::platform::literals;
using testsupport::pressAKey;
using testsupport::textAt;

// A column that already starts a zone moves on, so 15 goes to 29. The zone that would start at 71
// does not fit in 80 columns, so 57 and beyond go to column 1 of the next row. Column 81 is the
// cursor just past a full row.
TEST(PayViewZones, AZoneMoveGoesToTheNextZoneStartOrToTheNextRow) {
  const struct {
    int from;
    int row;
    int column;
  } cases[] = {
      {1, 5, 15},  {12, 5, 15}, {15, 5, 29}, {17, 5, 29}, {42, 5, 43}, {43, 5, 57},
      {56, 5, 57}, {57, 6, 1},  {70, 6, 1},  {71, 6, 1},  {81, 6, 1},
  };
  for (const auto& c : cases) {
    screen::Screen s;
    s.locate(5, c.from);
    moveToNextZone(s);
    EXPECT_EQ(s.row(), c.row) << "from " << c.from;
    EXPECT_EQ(s.column(), c.column) << "from " << c.from;
  }
}

struct Expected {
  int row;
  int column;
  std::string text;
};

class PayViewTest : public ::testing::Test {
 protected:
  // Each key is queued before the call that waits for it. The view gets what the load read back,
  // so it shows values as the saved form rounds them. A key left over would mean that a wait did
  // not happen.
  void view(const PayPeriod& saved, const EmployerRates& savedRates) {
    pressAKey(console);  // the save's wait
    testsupport::savePayAfterNotice(terminal, saved, savedRates);
    pressAKey(console);  // the load's wait
    testsupport::loadPayAfterNotice(terminal, pay, rates);
    pressAKey(console);  // the view's wait
    viewPay(terminal, {pay, rates});
    EXPECT_EQ(console.keysLeft(), 0u);
  }
  // Lengths count bytes, one per column, so accents and box signs must be given in code page 437.
  // What follows the text on its row is not checked.
  void expectTexts(std::initializer_list<Expected> expected) {
    for (const Expected& e : expected)
      EXPECT_EQ(textAt(terminal.screen(), e.row, e.column, e.text.size()), e.text)
          << "row " << e.row << " column " << e.column;
  }

  testsupport::TempDir dir;
  testsupport::ScriptedUser console;
  screen::Terminal terminal{console};
  PayPeriod pay;
  EmployerRates rates;
};

TEST_F(PayViewTest, ASavedRecordInItsColumns) {
  PayPeriod saved = testsupport::workedExamplePay();
  saved.hourlyRate = 12.3456;  // saved through "###.##": shown as 12.35
  saved.payDate = "31 mars 1995";
  EmployerRates savedRates = testsupport::workedExampleRates();
  savedRates.urssafOffice = std::string(70, 'U');  // more than the 69 columns from 12 to 80
  view(saved, savedRates);

  const std::string gap12(12, ' ');  // blanks from column 17 to column 28
  // Row 17 shows the zones at work: 17 blanks fill columns 12 to 28, " 1000 f" takes 29 to 35, and
  // 7 blanks lead to the date at 43. The office name does not fit on row 20 and is expected whole
  // on row 21.
  expectTexts({
      {4, 12, "mois : MARS "},
      {5, 12, "période : 01/03 au 31/03 "_cp.str()},
      {6, 12, " 169 " + gap12 + " 12.35 fh "},
      {7, 12, " 8 " + std::string(14, ' ') + " 25 % fh "},
      {8, 12, " 2 " + std::string(14, ' ') + " 50 % fh "},
      {9, 12, " 1 " + std::string(14, ' ') + " 12.35 (J*fh)*8 "},
      {10, 11, std::string(39, ' ')},
      {11, 12, std::string(17, ' ') + " 500 F "},
      {12, 12, " 6.8 % "},
      {13, 12, " 6.55 %" + std::string(10, ' ') + " 2.42 % "},
      {14, 12, " 2 % "},
      {15, 12, " 4 " + std::string(28, ' ') + " 30 F "},
      {16, 12, " 20 " + std::string(27, ' ') + " 15 F "},
      {17, 12, std::string(17, ' ') + " 1000 f" + std::string(7, ' ') + "31 mars 1995 "},
      {18, 11, std::string(39, ' ')},
      {19, 11, std::string(39, ' ')},
      {20, 11, std::string(39, ' ')},
      {21, 1, std::string(70, 'U')},
  });
  const screen::Screen& s = terminal.screen();
  // In code page 437 these are the double-line top left corner, bottom right corner and upright.
  EXPECT_EQ(s.cell(3, 10).ch, 201);
  EXPECT_EQ(s.cell(24, 50).ch, 188);
  EXPECT_EQ(s.cell(16, 50).ch, 186);
  EXPECT_EQ(s.cell(6, 12).fg, 15);
  EXPECT_EQ(s.cell(6, 12).bg, terminal.scheme().boxBack);
  // The record in memory is the one read back.
  EXPECT_EQ(pay.hourlyRate, 12.35);
}

// Empty texts must leave the right border whole: in row 4, 7 characters and 31 blanks from column
// 12 end at 49, just before the border at 50.
TEST_F(PayViewTest, AnEmptyRecordShowsZerosAndMarksOnly) {
  view(PayPeriod{}, EmployerRates{});
  const std::string zoneGap(14, ' ');
  expectTexts({
      {4, 12, "mois : " + std::string(31, ' ') + "║"_cp.str()},
      {5, 12, "période : "_cp.str() + std::string(28, ' ') + "║"_cp.str()},
      {6, 12, " 0 " + zoneGap + " 0 fh "},
      {9, 12, " 0 " + zoneGap + " 0 (J*fh)*8 "},
      {11, 12, std::string(17, ' ') + " 0 F "},
      {13, 12, " 0 %" + std::string(13, ' ') + " 0 % "},
      {15, 12, " 0 " + std::string(28, ' ') + " 0 F "},
      {17, 12, std::string(17, ' ') + " 0 f" + std::string(17, ' ') + "║"_cp.str()},
      {20, 11, std::string(39, ' ')},
  });
}

// The "f" already stands in the zone from 43 to 56, so the date goes to 57, and the blanks before
// it cover column 50 of the border.
TEST_F(PayViewTest, ALongAdvancePutsThePayDateInTheNextZone) {
  PayPeriod saved;
  saved.advancePaid = 12345678.125;  // " 12345678.125 ": 14 columns, 29 to 42, "f" at 43
  saved.payDate = "le 5";
  view(saved, EmployerRates{});
  expectTexts({{17, 29, " 12345678.125 f" + std::string(13, ' ') + "le 5"}});
}

}  // namespace
}  // namespace billing::payroll
