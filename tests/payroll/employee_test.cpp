/*
 * Follows an employee record through typed entry, the save to emp.dat, the read back and the
 * display box. The fixture gives a test its own folder, scripted keyboard and terminal; keys are
 * queued first, then the payroll call consumes them, and the test looks at the resulting screen
 * cells, file bytes or record. Because the calls wait for a key at certain points, a test has to
 * queue the right number of presses before it starts them. Failed reads are run under the stop
 * handler and judged by the code they stop with.
 */
#include <gtest/gtest.h>

#include "payroll/employee_entry.h"
#include "payroll/employee_view.h"
#include "payroll/notice_then_file.h"
#include "payroll/probes.h"
#include "platform/terminal/cp437.h"
#include "screen/fatal_stop.h"
#include "support/temp_dir.h"

using namespace billing;

namespace billing::payroll {
namespace {

using namespace billing::platform::literals;
using testsupport::pressAKey;
using testsupport::textAt;
using testsupport::textFrom;
using testsupport::typeAnswers;

class EmployeeTest : public ::testing::Test {
 protected:
  // A new fixture object is built for each test, so emp.dat exists only where the test itself
  // writes it.
  testsupport::TempDir dir;
  testsupport::ScriptedUser console;
  // Built from console, so it must stay declared after it: members are initialised in declaration
  // order.
  screen::Terminal terminal{console};
};

Employee sampleEmployee() {
  // The accented word goes through _cp so that it has the same bytes as the screen and the file,
  // which do not use the source encoding.
  return {"Martin", "12 rue des Lilas", "69003", "LYON", "1 55 03 69 123 456", "Maçon"_cp.str()};
}

TEST_F(EmployeeTest, EntryAsksTheSixFieldsAtTheirRowsAndKeepsTheAnswers) {
  // Answers are queued in the order the fields are asked; the extra key pressed after them is
  // consumed before the entry returns.
  typeAnswers(console,
              {"Martin", "12 rue des Lilas", "69003", "LYON", "1 55 03 69 123 456", "Maçon"_cp});
  pressAKey(console);
  Employee employee;
  enterEmployee(terminal, employee);

  const char* prompts[] = {"NOM:? Martin", "Adresse:? 12 rue des Lilas", "Code postal:? 69003",
                           "Ville:? LYON"};
  // The first four prompts stand on rows 9 to 12; the two with a special character follow on rows
  // 13 and 14.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(textFrom(terminal.screen(), 9 + i, 18), prompts[i]);
  EXPECT_EQ(textFrom(terminal.screen(), 13, 18), "N°SS:? 1 55 03 69 123 456"_cp.str());
  EXPECT_EQ(textFrom(terminal.screen(), 14, 18), "Qualif. :? Maçon"_cp.str());
  const Employee expected = sampleEmployee();
  EXPECT_EQ(employee.employeeName, expected.employeeName);
  EXPECT_EQ(employee.employeeAddress, expected.employeeAddress);
  EXPECT_EQ(employee.employeePostcode, expected.employeePostcode);
  EXPECT_EQ(employee.employeeTown, expected.employeeTown);
  EXPECT_EQ(employee.socialSecurityNumber, expected.socialSecurityNumber);
  EXPECT_EQ(employee.qualification, expected.qualification);
  // An entry that skipped a question or its final wait would leave keys in the script.
  EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(EmployeeTest, ARejectedAnswerDoesNotMoveTheNextPrompt) {
  // The unquoted comma makes two items of one answer, which is refused; in quotes it is kept as
  // part of the name and the quotes are removed. The five empty answers serve the remaining
  // fields.
  typeAnswers(console, {"Dupont, Jean", "\"Dupont, Jean\"", "", "", "", "", ""});
  pressAKey(console);
  Employee employee;
  enterEmployee(terminal, employee);
  EXPECT_EQ(employee.employeeName, "Dupont, Jean");
  // The message and the repeated prompt start at column 1 below the first prompt; the next
  // prompts are written at their own places over them.
  EXPECT_EQ(textFrom(terminal.screen(), 9, 18), "NOM:? Dupont, Jean");
  // The next prompt starts at column 18, so 17 characters of the older text stay visible to its
  // left: "Recommencer depui" here, and the start of the repeated name prompt on the row below.
  EXPECT_EQ(textFrom(terminal.screen(), 10, 1), "Recommencer depuiAdresse:?");
  EXPECT_EQ(textFrom(terminal.screen(), 11, 1), "NOM:? \"Dupont, JeCode postal:?");
  EXPECT_EQ(textFrom(terminal.screen(), 12, 18), "Ville:?");
}

TEST_F(EmployeeTest, SaveWritesSixLinesAndOpenReadsThemBack) {
  pressAKey(console);
  testsupport::saveEmployeeAfterNotice(terminal, sampleEmployee());
  EXPECT_EQ(textFrom(terminal.screen(), 12, 18), "ENREGISTREMENT DEMANDE une touche svp");
  EXPECT_EQ(dir.read("emp.dat"),
            "Martin\r\n12 rue des Lilas\r\n69003\r\nLYON\r\n1 55 03 69 123 456\r\n"
            "Maçon\r\n"_cp.str());

  pressAKey(console);
  Employee opened;
  // The read notice has 34 characters and the save notice 37, so the last three of the older one
  // remain on the row; that is why a fixed width is compared here.
  testsupport::openEmployeeAfterNotice(terminal, opened);
  // Written over the save's longer line (the operation frame clears between menu items).
  EXPECT_EQ(textAt(terminal.screen(), 12, 18, 34), "LECTURE en cours:  une touche SVP ");
  EXPECT_EQ(opened.employeeName, "Martin");
  EXPECT_EQ(opened.socialSecurityNumber, "1 55 03 69 123 456");
  EXPECT_EQ(opened.qualification, "Maçon"_cp.str());
}

// An empty field still takes its own line, giving six line ends and 12 bytes. Without them the
// read would run out of lines and stop.
TEST_F(EmployeeTest, AnEmptyEmployeeSavesSixEmptyLines) {
  pressAKey(console);
  testsupport::saveEmployeeAfterNotice(terminal, Employee{});
  EXPECT_EQ(dir.read("emp.dat"), "\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(EmployeeTest, OpeningAMissingOrShortFileStops) {
  // The missing case must come first: the cases share one folder, and the later ones leave an
  // emp.dat behind.
  const struct {
    const char* name;
    bool create;
    const char* bytes;
    int code;
  } cases[] = {
      {"missing", false, "", platform::kFileNotFound},
      {"empty, as the data file initialiser leaves it", true, "", platform::kInputPastEnd},
      {"five lines", true, "a\r\nb\r\nc\r\nd\r\ne\r\n", platform::kInputPastEnd},
  };
  for (const auto& c : cases) {
    if (c.create) dir.write("emp.dat", c.bytes);
    pressAKey(console);  // the wait animation
    pressAKey(console);  // the stop message
    Employee employee;
    try {
      // The notice and its key wait come before the file is opened, so even the missing file uses
      // both queued keys.
      screen::runOrStop(terminal,
                        [&] { testsupport::openEmployeeAfterNotice(terminal, employee); });
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const screen::ProgramStop& stop) {
      EXPECT_EQ(stop.code, c.code) << c.name;
    }
  }
}

TEST_F(EmployeeTest, TheBoxShowsEachLabelAndTextInItsColour) {
  pressAKey(console);
  // The scheme is chosen before drawing, because the expected background and frame colours below
  // are looked up in scheme 2.
  terminal.currentScheme = 2;
  showEmployee(terminal, sampleEmployee());
  const screen::Screen& s = terminal.screen();
  const testsupport::ColouredText lines[] = {
      {17, "nom: Martin", 3},
      {18, "adresse: 12 rue des Lilas", 2},
      {19, "codeP: 69003", 4},
      {20, "ville: LYON", 5},
      {21, "N°SS: 1 55 03 69 123 456"_cp.str(), 9},
      {22, "qualif.:Maçon"_cp.str(), 10},
  };
  testsupport::expectColouredTexts(s, 42, lines);
  for (int row : {17, 18, 19, 20, 21, 22})
    EXPECT_EQ(s.cell(row, 42).bg, screen::schemeFor(2).boxBack) << row;
  // The frame in entry 9 of the scheme on entry 6.
  EXPECT_EQ(s.cell(15, 40).ch, 201);
  // Together with the cell at row 15, column 40, this opposite corner fixes the extent of the
  // frame.
  EXPECT_EQ(s.cell(23, 77).ch, 188);
  EXPECT_EQ(s.cell(15, 40).fg, screen::schemeFor(2).selectBack);
}

TEST_F(EmployeeTest, ATextTooLongForTheRestOfItsRowStartsOnTheNextRow) {
  pressAKey(console);
  Employee employee;
  // "nom: " fills columns 42 to 46, leaving 47 to 80, exactly 34 places. One more letter would
  // send the name to the next row.
  employee.employeeName = std::string(34, 'N');     // fits up to column 80, over the border
  // "adresse: " ends at column 50, so 30 places remain and 36 letters cannot fit; the text is
  // moved as a whole, not split.
  employee.employeeAddress = std::string(36, 'A');  // 36 > 80 - 51 + 1
  showEmployee(terminal, employee);
  const screen::Screen& s = terminal.screen();
  EXPECT_EQ(textFrom(s, 17, 42), "nom: " + std::string(34, 'N'));
  // Column 77 holds the right border, which the long name has overwritten.
  EXPECT_EQ(s.cell(17, 77).ch, 'N');
  EXPECT_EQ(textAt(s, 18, 42, 35), "adresse: " + std::string(26, ' '));
  // The address went to column 1 of row 19, and the postcode line was written over it.
  EXPECT_EQ(textAt(s, 19, 1, 36), std::string(36, 'A'));
  EXPECT_EQ(textAt(s, 19, 42, 7), "codeP: ");
}

}  // namespace
}  // namespace billing::payroll
