/*
 * Drives the company header through entry, saving, opening and viewing on a console held in
 * memory. The tests queue keystrokes first, run the operation, then check the header, the bytes of
 * ent.dat or the cells of the screen. Keys must be queued beforehand in the order the prompts and
 * waits use them. Accented text goes through _cp, since screen cells and ent.dat hold code page
 * 437, one byte per character, which also lets a string's length serve as its width in columns.
 */
#include "invoicing/company_header.h"

#include <gtest/gtest.h>

#include <string>

#include "invoicing/header_entry.h"
#include "invoicing/header_view.h"
#include "platform/terminal/cp437.h"
#include "screen/fatal_stop.h"
#include "screen/notice.h"
#include "screen/operation_frame.h"
#include "support/golden.h"
#include "support/memory_console.h"
#include "support/temp_dir.h"

using namespace billing;
using billing::platform::PcColour;

namespace {

using namespace billing::platform::literals;
using billing::invoicing::CompanyHeader;

// Rows and columns count from 1 as on the terminal, so the column is shifted by one to index the
// string.
std::string textAt(const screen::Screen& s, int row, int column, std::size_t length) {
  return std::string(s.rowText(row).substr(column - 1, length));
}

CompanyHeader sampleHeader() {
  return {"Menuiserie Brévant"_cp.str(),
          "12 rue des Lilas",
          "69003",
          "LYON",
          "04 78 12 34 56",
          "04 78 12 34 57",
          "RC Lyon 1234",
          "Bois et fenêtres"_cp.str()};
}

// Keys for the waits of the wait animation, which ignores keys typed before it starts: each
// key arrives a second after the one before.
void pressLater(platform::MemoryConsole& console, int count) {
  // The count must equal the number of waits the test goes through, one Enter for each.
  for (int i = 1; i <= count; ++i) console.typeAfter(1000 * i, {platform::KeyKind::Enter, 0});
}

// Gives each test a fresh temp dir, console and terminal. The console is declared before the
// terminal because members are built in declaration order and the terminal is constructed from it.
class CompanyHeaderTest : public ::testing::Test {
 protected:
  // Fixes the scheme, so that the colours expected by the tests do not depend on the default.
  void SetUp() override { terminal.currentScheme = 6; }
  testsupport::TempDir dir;
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
};

TEST_F(CompanyHeaderTest, EntryAsksEachFieldAtItsPlaceAndStoresIt) {
  const CompanyHeader expected = sampleHeader();
  for (const std::string& answer :
       {expected.companyName, expected.companyAddress, expected.companyPostcode,
        expected.companyTown, expected.companyPhone, expected.companyFax,
        expected.registrationNumber, expected.advertLine}) {
    // Queued before enterHeader runs, in the order of its prompts; swapping two answers would
    // store them in each other's field.
    console.typeLine(answer);
  }
  screen::drawOperationFrame(terminal);
  CompanyHeader header;
  invoicing::enterHeader(terminal, header);

  EXPECT_EQ(header.companyName, expected.companyName);
  EXPECT_EQ(header.companyTown, expected.companyTown);
  EXPECT_EQ(header.registrationNumber, expected.registrationNumber);
  EXPECT_EQ(header.advertLine, expected.advertLine);

  const screen::Screen& s = terminal.screen();
  const struct {
    int row;
    std::string shown;
  } prompts[] = {
      {8, "RAISON SOCIALE:    ? " + expected.companyName},
      {10, "ADRESSE:  ? 12 rue des Lilas"},
      {11, "CODE postal: ? 69003"},
      {12, "VILLE:  ? LYON"},
      {14, "TEL:  ? 04 78 12 34 56"},
      {15, "FAX:  ? 04 78 12 34 57"},
      {16, "N°registre:  ? RC Lyon 1234"_cp.str()},
      {17, "PUBLICITE: ? " + expected.advertLine},
  };
  for (const auto& p : prompts) EXPECT_EQ(textAt(s, p.row, 18, p.shown.size()), p.shown);
  // Row 9 stays blank between the name and the address when no answer is refused; the next test
  // finds the retry message there.
  EXPECT_EQ(textAt(s, 9, 18, 10), std::string(10, ' '));
  EXPECT_EQ(s.cell(8, 18).fg, 15);
  EXPECT_EQ(s.cell(8, 18).bg, 6);
}

// An unquoted comma splits the answer, so the first line is refused; within quotes it is part of
// the text, and the quotes are not stored. The seven remaining fields then take x0 to x6, which
// shows that the refused answer used up no field.
TEST_F(CompanyHeaderTest, AnswerWithACommaIsAskedAgainAndTheNextPromptKeepsItsPlace) {
  console.typeLine("Dupont, Jean");
  console.typeLine("\"Dupont, Jean\"");
  for (int i = 0; i < 7; ++i) console.typeLine("x" + std::to_string(i));
  screen::drawOperationFrame(terminal);
  CompanyHeader header;
  invoicing::enterHeader(terminal, header);

  EXPECT_EQ(header.companyName, "Dupont, Jean");
  EXPECT_EQ(header.companyAddress, "x0");
  EXPECT_EQ(header.advertLine, "x6");
  const screen::Screen& s = terminal.screen();
  const std::string again = "Recommencer depuis le début"_cp.str();
  EXPECT_EQ(textAt(s, 9, 1, again.size()), again);
  // The repeated prompt starts at column 1 of the row below the message and fills 17 columns. The
  // address prompt keeps its fixed place, row 10 column 18, and so writes over the name typed
  // there.
  EXPECT_EQ(textAt(s, 10, 1, 17), "RAISON SOCIALE:  ");  // the address prompt follows at 18
  EXPECT_EQ(textAt(s, 10, 18, 14), "ADRESSE:  ? x0");
}

// The save item as the menu runs it: the notice and its wait, then the file.
void saveAfterNotice(screen::Terminal& terminal, const CompanyHeader& header) {
  screen::showNotice(terminal, invoicing::kHeaderSaveNotice);
  invoicing::saveHeader(header);
}

// The counterpart of saveAfterNotice: the notice takes its key before ent.dat is read, so a
// missing file is reported after the wait.
CompanyHeader openAfterNotice(screen::Terminal& terminal) {
  screen::showNotice(terminal, invoicing::kHeaderOpenNotice);
  return invoicing::loadHeader();
}

TEST_F(CompanyHeaderTest, SaveWritesTheEightLinesAfterTheWait) {
  pressLater(console, 1);
  screen::drawOperationFrame(terminal);
  saveAfterNotice(terminal, sampleHeader());
  EXPECT_TRUE(testsupport::matchesGolden(dir.read("ent.dat"), "invoicing/ent.dat"));
  EXPECT_EQ(textAt(terminal.screen(), 12, 18, 37), "ENREGISTREMENT:    appuyez sur ENTREE");
  // No key left over proves that the notice did wait and took exactly one.
  EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(CompanyHeaderTest, SaveThenOpenGivesTheSameHeaderEmptyFieldsIncluded) {
  CompanyHeader saved = sampleHeader();
  saved.companyFax.clear();
  // Unlike the entry prompt, the file keeps the quotes as part of the name, so they must come back
  // too.
  saved.companyName = "\"Dupont, Jean\" SARL";  // a comma is kept by a whole-line read
  // One key for the save notice, one for the open notice.
  pressLater(console, 2);
  saveAfterNotice(terminal, saved);
  CompanyHeader opened = openAfterNotice(terminal);
  EXPECT_EQ(opened.companyName, saved.companyName);
  EXPECT_EQ(opened.companyFax, "");
  EXPECT_EQ(opened.advertLine, saved.advertLine);
  EXPECT_EQ(textAt(terminal.screen(), 12, 18, 39), "LECTURE EN COURS appuyez sur une touche");

  pressLater(console, 2);
  saveAfterNotice(terminal, CompanyHeader{});
  // An empty field still takes its line, giving eight line ends. Without them the later fields
  // would move up and the file would end too early on reading.
  EXPECT_EQ(dir.read("ent.dat"), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  opened = openAfterNotice(terminal);
  EXPECT_EQ(opened.companyName, "");
  EXPECT_EQ(opened.advertLine, "");
}

TEST_F(CompanyHeaderTest, OpenStopsOnAMissingOrShortFile) {
  // The case without a file has to come first: the loop shares one temp dir, and the ent.dat
  // written by a later case stays there. The last case has seven lines, one short of the eight
  // needed.
  const struct {
    const char* contents;  // nullptr: no ent.dat
    int code;
  } cases[] = {{nullptr, platform::kFileNotFound},
               {"", platform::kInputPastEnd},
               {"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n", platform::kInputPastEnd}};
  for (const auto& c : cases) {
    if (c.contents) dir.write("ent.dat", c.contents);
    pressLater(console, 2);  // the animation, then the stop message
    CompanyHeader header = sampleHeader();
    try {
      screen::runOrStop(terminal, [&] { header = openAfterNotice(terminal); });
      // Reached when runOrStop returns normally; without it, a load that wrongly succeeds would
      // pass unnoticed.
      ADD_FAILURE() << "no stop for " << (c.contents ? c.contents : "(no file)");
    } catch (const screen::ProgramStop& stop) {
      EXPECT_EQ(stop.code, c.code);
    }
  }
}

TEST_F(CompanyHeaderTest, ViewCentresTheRowsBetweenShadeBars) {
  CompanyHeader header = sampleHeader();
  // An odd width tests the rounding: 20 + 7 + 20 = 47 leaves 33 columns, so the text starts at 18
  // and column 17 stays blank.
  header.companyName = "ABCDEFG";  // 47 characters with its bars: column 17.5 -> 18
  pressLater(console, 1);
  terminal.screen().setColours(PcColour::Brown,
                               PcColour::LightBlue);  // as the pull-down menu leaves them
  invoicing::viewHeader(terminal, header);

  const screen::Screen& s = terminal.screen();
  const char dark = "▓"_cp.view()[0];
  const std::string light(20, "░"_cp.view()[0]);
  EXPECT_EQ(textAt(s, 4, 7, 68), std::string(68, dark));
  EXPECT_EQ(textAt(s, 5, 18, 47), light + "ABCDEFG" + light);
  EXPECT_EQ(s.cell(5, 17).ch, ' ');
  // Telephone and fax share a row with nothing between them: 20 + 14 + 14 + 20 = 68 columns, from
  // column 7, as wide as the dark bars above and below.
  EXPECT_EQ(textAt(s, 7, 7, 68), light + "04 78 12 34 5604 78 12 34 57" + light);
  const std::string advert = std::string(20, dark) + header.advertLine + std::string(20, dark);
  // 41 minus half the width is the centred start: 56 characters start at 13, and the 47 of the
  // name at 18.
  EXPECT_EQ(textAt(s, 8, 41 - static_cast<int>(advert.size()) / 2, advert.size()), advert);
  EXPECT_EQ(textAt(s, 9, 7, 68), std::string(68, dark));
  EXPECT_EQ(s.cell(5, 18).fg, 15);
  // LightBlue is colour 9, but a text-mode background keeps the low three bits, which leaves 1.
  EXPECT_EQ(s.cell(5, 18).bg, 1);
  // The frame from row 3, column 5 to row 25, column 76, cleared in the menu's colours.
  EXPECT_EQ(s.cell(3, 5).ch, 201);
  EXPECT_EQ(s.cell(25, 76).ch, 188);
  EXPECT_EQ(s.cell(25, 76).fg, 6);
  EXPECT_EQ(s.cell(1, 1).bg, 1);
  EXPECT_EQ(s.cell(10, 40).ch, ' ');
}

// Centring 85 characters on 80 columns would start left of the screen, so the row starts at column
// 1. The left bar fills 1 to 20, the name 21 to 65, and 15 of the right bar's 20 characters still
// fit.
TEST_F(CompanyHeaderTest, ViewOfAnOverlongNameStartsAtColumnOneAndIsCut) {
  CompanyHeader header;
  header.companyName = std::string(45, 'N');  // 85 characters with its bars
  pressLater(console, 1);
  invoicing::viewHeader(terminal, header);
  const screen::Screen& s = terminal.screen();
  EXPECT_EQ(textAt(s, 5, 21, 45), std::string(45, 'N'));
  EXPECT_EQ(s.cell(5, 1).ch, 176);
  EXPECT_EQ(s.cell(6, 1).ch, ' ');  // nothing runs over into the next row
  // The frame's left side is intact on row 6, while on row 5 the bar has covered it.
  EXPECT_EQ(s.cell(6, 5).ch, 186);
}

}  // namespace
