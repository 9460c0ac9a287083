/*
 * Takes the pay period and the employer rates through typed entry, the save to pay.dat and the
 * read back. The 33 fields have one order, shared by the scripted answers and the file lines, and
 * whole records are compared by walking the field table. The entry tests queue the answers first,
 * let the three screens consume them, then check the cells left on the terminal. The file tests
 * compare saved lines and the record read back, and check that a file with too few lines stops the
 * program with the right code.
 */
#include "payroll/pay_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/number_format.h"
#include "payroll/notice_then_file.h"
#include "payroll/pay_entry.h"
#include "payroll/probes.h"
#include "payroll/worked_example.h"
#include "platform/terminal/cp437.h"
#include "screen/fatal_stop.h"
#include "support/golden.h"
#include "support/temp_dir.h"

using namespace billing;

namespace billing::payroll {
namespace {

using namespace billing::platform::literals;
using testsupport::linesOf;
using testsupport::pressAKey;
using testsupport::textAt;
using testsupport::textFrom;

// Built anew for each test, so no pay.dat, queued key or screen content passes from one test to
// another.
class PayRecordTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  testsupport::ScriptedUser console;
  // Needs console to exist already, so the order of these two members matters.
  screen::Terminal terminal{console};
};

// Every field of the two records, as text, for comparing whole records.
std::vector<std::string> fieldsOf(const PayPeriod& pay, const EmployerRates& rates) {
  const PayRecord record{pay, rates};
  std::vector<std::string> fields;
  // Walking the table means that a field added to it is compared without a change here, while one
  // left out of it goes unnoticed.
  for (const io::Field<PayRecord>& field : kPayFields) {
    // get_if gives null when the slot does not hold text; the other branch then expects a number,
    // and std::get would throw for a third kind of slot.
    if (const auto* text = std::get_if<io::Slot<PayRecord, std::string>>(&field.slot))
      fields.push_back(text->in(record));
    else
      fields.push_back(
          io::formatFree(std::get<io::Slot<PayRecord, double>>(field.slot).in(record)));
  }
  return fields;
}

TEST_F(PayRecordTest, SavingWithNothingEnteredWritesTheEmptyLayout) {
  // Answers the wait of the save notice; without it the script would run out before the file is
  // written.
  pressAKey(console);
  testsupport::savePayAfterNotice(terminal, PayPeriod{}, EmployerRates{});
  EXPECT_EQ(textFrom(terminal.screen(), 12, 18), "SAUVEGARDE DEMANDEE: une touche svp");
  EXPECT_TRUE(testsupport::matchesGolden(dir.read("pay.dat"), "pay_empty.dat"));
}

TEST_F(PayRecordTest, SavedLinesTakeTheirFormsAndReadBackAsWritten) {
  PayPeriod pay = testsupport::workedExamplePay();
  EmployerRates rates = testsupport::workedExampleRates();
  // Chosen with more decimals than the file keeps: the line holds " 12.35", so the value read back
  // differs from the one saved.
  pay.hourlyRate = 12.3456;
  pay.bonusAmount = 1250.5;
  pay.flatAllowance = 150;
  pay.month = "janvier, février"_cp.str();  // a comma no longer splits a text item
  pressAKey(console);
  testsupport::savePayAfterNotice(terminal, pay, rates);

  const std::vector<std::string> lines = linesOf(dir.read("pay.dat"));
  // Must hold before the loop below, which indexes lines up to the 33rd without a check.
  ASSERT_EQ(lines.size(), 33u);
  const struct {
    int line;
    std::string text;
  } expected[] = {
      {1, "janvier, février"_cp.str()},
      {3, "169.00"},
      {4, " 12.35"},
      {9, " 1 "},
      {10, " 1250.5 "},
      {11, " 6.80"},
      {12, " 0.10"},
      {21, "31/03/95"},
      {23, "%150.00"},
      {24, "LYON"},
      {33, " 0.25"},
  };
  // The table counts file lines from 1, the vector from 0.
  for (const auto& e : expected) EXPECT_EQ(lines[e.line - 1], e.text) << "line " << e.line;

  pressAKey(console);
  PayPeriod readPay;
  EmployerRates readRates;
  testsupport::loadPayAfterNotice(terminal, readPay, readRates);
  // Limited to the 31 characters of this notice, because the save notice on the same row was four
  // longer.
  EXPECT_EQ(textAt(terminal.screen(), 12, 18, 31), "LECTURE EN COURS une touche SVP");
  EXPECT_EQ(readPay.hourlyRate, 12.35);
  EXPECT_EQ(readPay.flatAllowance, 150);
  // The save rounded 12.3456 to 12.35; with the expectation adjusted, the whole records can be
  // compared.
  pay.hourlyRate = 12.35;
  EXPECT_EQ(fieldsOf(readPay, readRates), fieldsOf(pay, rates));
}

TEST_F(PayRecordTest, LoadingAMissingOrShortFileStops) {
  std::string thirtyTwoLines;
  // One line short of the 33 fields, so the read gets through these and runs out at the last
  // field.
  for (int i = 0; i < 32; ++i) thirtyTwoLines += " 0\r\n";
  const struct {
    const char* name;
    bool create;
    std::string bytes;
    int code;
  } cases[] = {
      {"missing", false, "", platform::kFileNotFound},
      {"empty, as the data file initialiser leaves it", true, "", platform::kInputPastEnd},
      {"32 lines", true, thirtyTwoLines, platform::kInputPastEnd},
  };
  for (const auto& c : cases) {
    // The folder is shared by the cases and pay.dat stays once written, so the missing case has to
    // remain first.
    if (c.create) dir.write("pay.dat", c.bytes);
    pressAKey(console);  // the wait animation
    pressAKey(console);  // the stop message
    PayPeriod pay;
    EmployerRates rates;
    try {
      // The load error reaches the test as a ProgramStop, thrown after the stop message has taken
      // its key.
      screen::runOrStop(terminal, [&] { testsupport::loadPayAfterNotice(terminal, pay, rates); });
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const screen::ProgramStop& stop) {
      EXPECT_EQ(stop.code, c.code) << c.name;
    }
  }
}

// The answers of a whole entry, in field order.
const std::vector<std::string>& allAnswers() {
  // Nine answers for the first screen, 14 for the second and ten for the third. Tests use
  // positions in this list, the first nine and the insertion at index 10, so a new field means
  // adjusting them too.
  static const std::vector<std::string> answers = {
      "MARS",     "01/03 au 31/03",
      "169",      "45.5",
      "8",        "25",
      "2",        "50",
      "1",  // first screen
      "500",      "6.8",
      "0.1",      "6.55",
      "2.42",     "2",
      "4",        "30",
      "20",       "15",
      "1000",  // second
      "31/03/95", "2.4",
      "0",  //
      "LYON",     "12.8",
      "2.5",      "5.4",
      "8.2",      "1.6",
      "4.18",     "3",
      "0.1",      "0.25",  // third
  };
  return answers;
}

TEST_F(PayRecordTest, FirstEntryScreenRowsColoursAndTheHourlyRateEcho) {
  // Stops after the first screen's answers, so that this screen is still there to be examined; the
  // later ones would draw over it.
  for (std::size_t i = 0; i < 9; ++i) console.answer(allAnswers()[i]);
  PayRecord record;
  const PayPeriod& pay = record.period;
  terminal.currentScheme = 3;
  // The script ends where the second screen asks its first field.
  EXPECT_THROW(enterPay(terminal, record), platform::ScriptExhausted);

  const screen::Screen& s = terminal.screen();
  const screen::ColourScheme& scheme = screen::schemeFor(3);
  EXPECT_EQ(s.cell(3, 40).ch, 201);
  EXPECT_EQ(s.cell(14, 77).ch, 188);
  EXPECT_EQ(s.cell(3, 40).fg, scheme.selectBack);
  // The row of the hourly rate shows the typed 45.5 twice: as the answer, and inside its own label
  // between "Taux nor" and "h".
  const testsupport::ColouredText firstScreen[] = {
      {4, "MOIS de         : ? MARS", 2},
      {5, "Période du      : ? 01/03 au 31/03"_cp.str(), 3},
      {6, "Heures normales : ? 169", 4},
      {7, "Taux nor 45.5 h : ? 45.5", 5},
      {8, "Heures sup1     : ? 8", 6},
      {9, "Taux Hsup1.en % : ? 25", 7},
      {10, "Hsup2           : ? 2", 8},
      {11, "Taux Hsup2.en % : ? 50", 9},
      {12, "Nbre jrs fériés : ? 1"_cp.str(), 10},
  };
  testsupport::expectColouredTexts(s, 42, firstScreen);
  for (int row : {4, 5, 6, 7, 8, 9, 10, 11, 12})
    EXPECT_EQ(s.cell(row, 42).bg, scheme.boxBack) << row;
  // "Taux nor" ends at column 49, so this is the blank in front of the echoed rate; it must have
  // the row's colour as well.
  EXPECT_EQ(s.cell(7, 50).fg, 5);
  // Answers are stored as they are given, so the first screen's values are in the record although
  // the entry ended in an exception.
  EXPECT_EQ(pay.hourlyRate, 45.5);
  EXPECT_EQ(pay.holidayCount, 1);
}

TEST_F(PayRecordTest, WholeEntryKeepsEveryAnswerAndDrawsTheLaterScreens) {
  for (const std::string& answer : allAnswers()) console.answer(answer);
  // One key beyond the 33 answers, consumed before enterPay returns, as the empty script confirms.
  pressAKey(console);
  PayRecord record;
  const PayPeriod& pay = record.period;
  const EmployerRates& rates = record.rates;
  enterPay(terminal, record);
  EXPECT_EQ(console.keysLeft(), 0u);

  PayPeriod expectedPay = testsupport::workedExamplePay();
  EmployerRates expectedRates = testsupport::workedExampleRates();
  // The typed answers give 45.5 as the hourly rate, unlike the worked example; the other fields
  // agree with it.
  expectedPay.hourlyRate = 45.5;
  EXPECT_EQ(fieldsOf(pay, rates), fieldsOf(expectedPay, expectedRates));

  const screen::Screen& s = terminal.screen();
  // Second screen: its frame in the colour of the last first-screen field, prompts at column 6.
  EXPECT_EQ(s.cell(2, 4).ch, 201);
  EXPECT_EQ(s.cell(24, 39).ch, 188);
  EXPECT_EQ(s.cell(2, 4).fg, 10);
  const testsupport::ColouredText secondScreen[] = {
      {4, "Montant des primes : ? 500", 2},
      {5, "% maladie          : ? 6.8", 3},
      {6, "% veuvage          : ? 0.1", 3},
      {7, "% vieil.plaf. A    : ? 6.55", 4},
      {8, "% chômage A & .ASF : ? 2.42"_cp.str(), 5},
      {9, "% retr. compl.     : ? 2", 4},
      {10, "nbre déplacements  : ? 4"_cp.str(), 7},
      {11, "taux déplacement   : ? 30"_cp.str(), 8},
      {12, "nbre paniers       : ? 20", 9},
      {13, "taux panier        : ? 15", 10},
      {14, "acompte versé      : ? 1000"_cp.str(), 11},
      {15, "salaire payé le    : ? 31/03/95"_cp.str(), 12},
      {16, "taux CSG %         : ? 2.4", 13},
      {17, "remise forfaitaire : ? 0", 13},
  };
  testsupport::expectColouredTexts(s, 6, secondScreen);
  // Third screen: its frame in the colour of the last second-screen field, the heading, prompts
  // at column 42.
  EXPECT_EQ(s.cell(2, 40).ch, 201);
  // This frame runs from row 2 to row 24 over columns 40 to 77, and so encloses the place of the
  // first screen's frame, rows 3 to 14.
  EXPECT_EQ(s.cell(24, 77).ch, 188);
  EXPECT_EQ(s.cell(2, 40).fg, 13);
  EXPECT_EQ(textAt(s, 4, 42, 33), ".......CHARGES PATRONALES....... ");
  EXPECT_EQ(s.cell(4, 42).fg, 15);
  const testsupport::ColouredText thirdScreen[] = {
      {5, "URSSAF de          : ? LYON", 3},         {6, "Maladie part patr  : ? 12.8", 2},
      {7, "Accident travail   : ? 2.5", 4},          {8, "Alloc familiales   : ? 5.4", 5},
      {9, "Vieil plafonnée    : ? 8.2"_cp.str(), 9}, {10, "Vieil déplafonnée  : ? 1.6"_cp.str(), 9},
      {11, "Chomage part patr  : ? 4.18", 8},        {12, "Retr comp part patr: ? 3", 10},
      {13, "FNA Logement       : ? 0.1", 11},        {14, "FNG salaire        : ? 0.25", 12},
  };
  testsupport::expectColouredTexts(s, 42, thirdScreen);
  // The first screen is gone under the third one's frame.
  EXPECT_EQ(textAt(s, 3, 41, 36), std::string(36, ' '));
}

TEST_F(PayRecordTest, ARejectedNumberIsAskedAgainAndTheNextPromptKeepsItsPlace) {
  // A copy, because allAnswers returns one constant list shared by the tests.
  std::vector<std::string> answers = allAnswers();
  // Index 10 is the "6.8" of the sickness rate, after nine first-screen answers and the bonus. The
  // refused "6,8" goes in front of it, so the repeated question receives the valid answer.
  answers.insert(answers.begin() + 10, "6,8");  // a decimal comma for the sickness rate
  for (const std::string& answer : answers) console.answer(answer);
  pressAKey(console);
  PayRecord record;
  const PayPeriod& pay = record.period;
  enterPay(terminal, record);
  EXPECT_EQ(pay.sicknessPercent, 6.8);
  // The next field still gets its own answer, which shows that the refusal used up exactly one.
  EXPECT_EQ(pay.widowhoodPercent, 0.1);
  const screen::Screen& s = terminal.screen();
  // The message was written from column 1 of row 6, and the next prompt covers it from column 6
  // on, leaving five letters.
  EXPECT_EQ(textAt(s, 6, 1, 5), "Recom");
  EXPECT_EQ(textAt(s, 6, 6, 26), "% veuvage          : ? 0.1");
  // The repeated sickness prompt had been on this row; the third percentage is asked at its fixed
  // place over it.
  EXPECT_EQ(textAt(s, 7, 6, 27), "% vieil.plaf. A    : ? 6.55");
}

}  // namespace
}  // namespace billing::payroll
