#include "app/billing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/menu_tables.h"
#include "app/screen_checks.h"
#include "app/scripted_user.h"
#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"
#include "platform/terminal/cp437.h"
#include "screen/fatal_stop.h"
#include "support/golden.h"
#include "support/memory_printer_port.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using namespace billing::platform::literals;
using billing::platform::KeyKind;
using testsupport::Colours;
using testsupport::coloursAt;
using testsupport::ScriptedUser;
using testsupport::textAt;

class BillingSession : public ::testing::Test {
 protected:
  void SetUp() override { dir.write("coul.dat", " 6 \r\n"); }

  // Runs the program to its end on the user's keys; every key must have been used.
  int run(ScriptedUser& user) {
    screen::Terminal terminal(user);
    platform::MemoryPrinterPort printer;
    const int status = app::runBilling(terminal, printer);
    EXPECT_EQ(user.keysLeft(), 0u);
    return status;
  }

  testsupport::TempDir dir;
};

TEST_F(BillingSession, TitleScreen) {
  ScriptedUser user;
  user.type(KeyKind::Escape);  // typed before the title is shown: discarded
  user.press(KeyKind::Enter).press(KeyKind::Enter).press(KeyKind::Enter);
  ASSERT_EQ(run(user), 0);
  const platform::Grid& title = user.seen.at(1);

  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(title.at(r, c).bg, 0) << r << "," << c;
  EXPECT_EQ(textAt(title, 8, 32, 19), "PROGRAMME De ORVANE");
  EXPECT_EQ(coloursAt(title, 8, 32), (Colours{4, 0}));
  EXPECT_EQ(title.at(8, 31).ch, 219);
  EXPECT_EQ(coloursAt(title, 8, 31), (Colours{4, 0}));
  EXPECT_EQ(coloursAt(title, 7, 40), (Colours{8, 0}));

  // Three banner rows of one length, centred in the grey block, in block characters.
  const int bannerForeground[] = {11, 14, 6};
  for (int r = 10; r <= 12; ++r) {
    EXPECT_EQ(title.at(r, 22).ch, 219);
    EXPECT_EQ(title.at(r, 22).fg, 8) << "row " << r << " starts at column 23";
    EXPECT_EQ(title.at(r, 59).fg, 8) << "row " << r << " ends at column 58";
    int blocks = 0;
    for (int c = 23; c <= 58; ++c) {
      const unsigned char ch = title.at(r, c).ch;
      EXPECT_TRUE(ch == 219 || ch == 223 || ch == 220 || ch == ' ') << r << "," << c;
      EXPECT_EQ(title.at(r, c).fg, bannerForeground[r - 10]);
      blocks += ch != ' ';
    }
    EXPECT_GT(blocks, 10);
  }
  const struct {
    int row, first, last;
    unsigned char ch;
    int fg;
    int fgBefore;  // of the cell left of the band: the grey block, or the side frame
  } bands[] = {{16, 21, 60, 176, 6, 8}, {17, 16, 65, 177, 12, 8}, {18, 12, 69, 178, 14, 13}};
  for (const auto& b : bands) {
    EXPECT_EQ(title.at(b.row, b.first - 1).fg, b.fgBefore);
    for (int c = b.first; c <= b.last; ++c) {
      EXPECT_EQ(title.at(b.row, c).ch, b.ch) << b.row << "," << c;
      EXPECT_EQ(title.at(b.row, c).fg, b.fg);
    }
  }
  EXPECT_EQ(textAt(title, 24, 32, 19), " appuyez sur entrée"_cp.str());
  EXPECT_EQ(title.at(24, 33).fg, 14);

  const struct {
    int row, column;
    unsigned char ch;
  } frames[] = {{5, 8, 201},  {19, 11, 188}, {5, 70, 201},  {19, 73, 188}, {3, 11, 201},
                {4, 70, 188}, {20, 11, 201}, {21, 70, 188}, {12, 11, 186}, {12, 70, 186}};
  for (const auto& f : frames) {
    EXPECT_EQ(title.at(f.row, f.column).ch, f.ch) << f.row << "," << f.column;
    EXPECT_EQ(title.at(f.row, f.column).fg, 13);
  }
}

// The start settles what a crash left: a save's temporary file in the working folder, a PDF
// copy's in impressions/; a record naming another folder's file is left and reported.
TEST_F(BillingSession, StartUpClearsTheLeftoversOfBothFolders) {
  ASSERT_TRUE(std::filesystem::create_directory("impressions"));
  const std::string save = std::string(platform::kTemporaryPrefix) + "ent.dat-1-1";
  const std::string copy = "impressions/" + std::string(platform::kTemporaryPrefix) + "x.pdf-1-1";
  const std::string foreign = std::string(platform::kCommitPrefix) + "1-2";
  dir.write(save, "half a save");
  dir.write(copy, "half a PDF");
  const std::vector<platform::CommitEntry> elsewhere = {{save, "../ent.dat"}};
  dir.write(foreign, platform::commitRecordText(elsewhere));
  ScriptedUser user;
  user.press(KeyKind::Enter).press(KeyKind::Enter).press(KeyKind::Enter);
  screen::Terminal terminal(user);
  platform::MemoryPrinterPort printer;
  app::StartUp startUp;
  ASSERT_EQ(app::runBilling(terminal, printer, startUp), 0);
  EXPECT_FALSE(dir.exists(save));
  EXPECT_FALSE(dir.exists(copy));
  EXPECT_TRUE(dir.exists(foreign));
  EXPECT_EQ(startUp.leftInPlace, std::vector<std::string>{foreign});
}

// Scheme 6: screenBack 6, menuBack 9 (shows 1), menuFore 14, selectFore 0 on selectBack 3.
TEST_F(BillingSession, MainScreenAndExitMenuInSchemeSix) {
  ScriptedUser user;
  user.press(KeyKind::Enter).press(KeyKind::Enter).press(KeyKind::Enter);
  ASSERT_EQ(run(user), 0);
  const platform::Grid& main = user.seen.at(1);

  EXPECT_EQ(coloursAt(main, 2, 1), (Colours{7, 6}));
  EXPECT_EQ(textAt(main, 1, 9, 35), "FACTURE   PAYE    IMPRIME  COULEURS");
  EXPECT_EQ(coloursAt(main, 1, 9), (Colours{14, 1}));
  EXPECT_EQ(coloursAt(main, 1, 80), (Colours{14, 1}));
  EXPECT_EQ(textAt(main, 3, 2, 8), " SORTIE ");
  EXPECT_EQ(coloursAt(main, 3, 2), (Colours{0, 3}));
  EXPECT_EQ(textAt(main, 25, 32, 18), "SORTIE du logiciel");
  EXPECT_EQ(coloursAt(main, 25, 1), (Colours{14, 1}));

  EXPECT_EQ(main.at(9, 25).ch, 201);
  EXPECT_EQ(main.at(13, 56).ch, 188);
  EXPECT_EQ(coloursAt(main, 9, 25), (Colours{3, 0}));
  EXPECT_EQ(textAt(main, 10, 30, 21), "ORVANE : VERSION 1.01");
  EXPECT_EQ(coloursAt(main, 10, 30), (Colours{2, 0}));
  EXPECT_EQ(textAt(main, 11, 31, 20), "Utilisez les flèches"_cp.str());
  EXPECT_EQ(coloursAt(main, 11, 31), (Colours{5, 0}));
  EXPECT_EQ(textAt(main, 12, 26, 30), std::string(30, ' '));

  EXPECT_EQ(main.at(15, 3).ch, 201);
  EXPECT_EQ(main.at(24, 40).ch, 188);
  const struct {
    int row;
    std::string label;
    int fg;
  } labels[] = {{16, "nom:", 3}, {17, "adresse:", 2}, {18, "codeP:", 4},        {19, "ville:", 5},
                {20, "tel:", 6}, {21, "fax:", 7},     {22, "N°r:"_cp.str(), 9}, {23, "pub:", 10}};
  for (const auto& l : labels) {
    EXPECT_EQ(textAt(main, l.row, 5, l.label.size()), l.label);
    EXPECT_EQ(coloursAt(main, l.row, 5), (Colours{l.fg, 0}));
  }

  const platform::Grid& exitMenu = user.seen.at(2);
  EXPECT_EQ(textAt(exitMenu, 3, 2, 10), "  SORTIE  ");
  EXPECT_EQ(coloursAt(exitMenu, 3, 2), (Colours{0, 3}));
  EXPECT_EQ(exitMenu.at(2, 1).ch, 201);
  EXPECT_EQ(coloursAt(exitMenu, 2, 1), (Colours{14, 0}));
  EXPECT_EQ(textAt(exitMenu, 25, 33, 16), "SORTIE ORVANE   ");

  // Leaving clears the screen in light grey on black.
  const platform::Grid& last = user.presented();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(last.at(r, c), (platform::Cell{' ', 7, 0}));
}

// Scheme 8: screenBack 10 (shows 2), menuBack 3, selectFore 4 on selectBack 15 (shows 7).
TEST_F(BillingSession, ChoosingFondVertSavesAndShowsSchemeEight) {
  ScriptedUser user;
  user.press(KeyKind::Enter).press(KeyKind::Left).press(KeyKind::Enter);
  user.press(KeyKind::Up).press(KeyKind::Enter);  // from "========== " up to the last item
  user.press(KeyKind::Right).press(KeyKind::Enter).press(KeyKind::Enter);
  ASSERT_EQ(run(user), 0);
  EXPECT_EQ(dir.read("coul.dat"), " 8 \r\n");

  const platform::Grid& colourMenu = user.seen.at(3);
  EXPECT_EQ(textAt(colourMenu, 3, 36, 11), "========== ");
  EXPECT_EQ(colourMenu.at(2, 35).ch, 201);
  EXPECT_EQ(textAt(colourMenu, 25, 30, 23), "couleur du fond d'écran"_cp.str());

  const platform::Grid& after = user.seen.at(5);
  EXPECT_EQ(coloursAt(after, 2, 1), (Colours{12, 2}));
  EXPECT_EQ(coloursAt(after, 1, 9), (Colours{14, 3}));
  EXPECT_EQ(textAt(after, 1, 36, 8), "COULEURS");
  EXPECT_EQ(coloursAt(after, 1, 36), (Colours{4, 7}));
}

TEST_F(BillingSession, ArrowsOpenTheNeighbouringPullDownsWithoutRedrawingTheBar) {
  ScriptedUser user;
  user.press(KeyKind::Enter).press(KeyKind::Right).press(KeyKind::Enter);  // invoicing menu
  user.press(KeyKind::Left).press(KeyKind::Left).press(KeyKind::Right);    // exit, colour, exit
  user.press(KeyKind::Escape).press(KeyKind::Enter).press(KeyKind::Enter);
  ASSERT_EQ(run(user), 0);

  const platform::Grid& exitMenu = user.seen.at(4);
  EXPECT_EQ(exitMenu.at(2, 1).ch, 201);
  EXPECT_EQ(textAt(exitMenu, 1, 9, 8), "FACTURE ");
  EXPECT_EQ(coloursAt(exitMenu, 1, 9), (Colours{6, 1})) << "the bar's item as the bar left it";
  const platform::Grid& colourMenu = user.seen.at(5);
  EXPECT_EQ(colourMenu.at(2, 35).ch, 201);
  EXPECT_NE(colourMenu.at(2, 1).ch, 201);
  EXPECT_EQ(coloursAt(colourMenu, 1, 9), (Colours{6, 1}));
  EXPECT_EQ(user.seen.at(6).at(2, 1).ch, 201);
  // Escape goes back to the main screen, the bar opening on the exit item.
  const platform::Grid& main = user.seen.at(7);
  EXPECT_EQ(coloursAt(main, 3, 2), (Colours{0, 3}));
  EXPECT_EQ(main.at(15, 3).ch, 201);
}

TEST_F(BillingSession, HeaderEnteredSavedThenOpenedInTheNextRun) {
  const std::string fields[] = {"Menuiserie Brévant"_cp.str(),
                                "12 rue des Lilas",
                                "69003",
                                "LYON",
                                "04 78 12 34 56",
                                "",
                                "RC Lyon 1234",
                                "Bois et fenêtres"_cp.str()};
  {
    ScriptedUser user;
    user.press(KeyKind::Enter).press(KeyKind::Right).press(KeyKind::Enter).press(KeyKind::Enter);
    for (const std::string& f : fields) user.answer(f);
    user.press(KeyKind::Enter).press(KeyKind::Down).press(KeyKind::Enter);  // save
    user.press(KeyKind::Enter);                                             // the wait
    user.press(KeyKind::Left).press(KeyKind::Enter).press(KeyKind::Enter);
    ASSERT_EQ(run(user), 0);
    EXPECT_TRUE(testsupport::matchesGolden(dir.read("ent.dat"), "app/ent.dat"));
    // The summary showed the header entered as soon as the main screen came back.
    std::size_t afterEntry = 4;  // title, bar, bar, invoicing menu, then one wait a key typed
    for (const std::string& f : fields) afterEntry += f.size() + 1;
    const platform::Grid& main = user.seen.at(afterEntry);
    EXPECT_EQ(textAt(main, 16, 5, 22), "nom:" + fields[0]);
    EXPECT_EQ(coloursAt(main, 1, 9), (Colours{0, 3})) << "the bar opens on the invoicing item";
  }
  {
    ScriptedUser user;
    user.press(KeyKind::Enter).press(KeyKind::Right).press(KeyKind::Enter);
    user.press(KeyKind::Down, 2).press(KeyKind::Enter).press(KeyKind::Enter);  // open
    user.press(KeyKind::Right, 2).press(KeyKind::Enter).press(KeyKind::Up).press(KeyKind::Enter);
    ASSERT_EQ(run(user), 0);
    const platform::Grid& before = user.seen.at(1);
    EXPECT_EQ(textAt(before, 16, 5, 6), "nom:  ");
    const platform::Grid& main = user.seen.at(user.seen.size() - 4);
    const struct {
      int row;
      std::string shown;
    } summary[] = {{16, "nom:" + fields[0]},
                   {17, "adresse:12 rue des Lilas"},
                   {21, "fax:  "},
                   {22, "N°r:RC Lyon 1234"_cp.str()},
                   {23, "pub:" + fields[7]}};
    for (const auto& line : summary) {
      EXPECT_EQ(textAt(main, line.row, 5, line.shown.size()), line.shown);
    }
  }
}

TEST(HeaderSummary, LongFieldsRunPastTheBoxOrOntoTheNextRow) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  invoicing::CompanyHeader header;
  header.companyName = std::string(73, 'N');  // no longer fits after "nom:" on row 16
  header.companyTown = std::string(50, 'T');
  app::drawHeaderSummary(terminal, header);
  const screen::Screen& s = terminal.screen();
  EXPECT_EQ(s.rowText(16).substr(4, 6), "nom:  ");
  EXPECT_EQ(s.rowText(17).substr(0, 4), "NNNN");
  EXPECT_EQ(s.rowText(17).substr(4, 8), "adresse:");
  EXPECT_EQ(s.rowText(17).substr(12, 61), std::string(61, 'N'));
  EXPECT_EQ(s.rowText(19).substr(4, 56), "ville:" + std::string(50, 'T'));
}

// Notes when the document opens the port, in the console's virtual time.
class TimedPort : public platform::MemoryPrinterPort {
 public:
  explicit TimedPort(const platform::MemoryConsole& console) : console_(console) {}
  platform::SystemError open() override {
    openedAtMs = console_.nowMs();
    return MemoryPrinterPort::open();
  }
  long long openedAtMs = -1;

 private:
  const platform::MemoryConsole& console_;
};

// A text without its blanks at either end.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One menu item run on its own, outside the main loop; the bar item and the pull-down item are
// named by their texts (code page 437, blanks at the ends left out).
struct ItemRun {
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
  TimedPort printer{console};
  app::WorkArea work;
  app::Session session{terminal, printer, work};

  app::Next perform(std::string_view bar, std::string_view item) {
    for (const app::BarItem& b : app::kMainBar) {
      if (trimmed(b.shown.text) != bar) continue;
      for (std::size_t i = 0; i < b.opens.items.size(); ++i)
        if (trimmed(b.opens.items[i].text) == item)
          return app::performItem(session, b.opens, static_cast<int>(i) + 1);
    }
    ADD_FAILURE() << "no item " << item << " under " << bar;
    return app::Next::Stay;
  }
};

// What each kind of item does before returning to the loop.
TEST(MenuDispatch, FrameOperationOrNothing) {
  const struct {
    std::string_view bar, item;
    bool frame;
  } cases[] = {
      {"FACTURE", "XXXXXXXXXXXXXXXX", true},   // the frame only
      {"PAYE", "XXXXXXXXXXXXXXXXXXX", false},  // "attente" items do nothing
      {"IMPRIME", "XXXXXXXXXXXXXXXXXX", false},
      {"COULEURS", "==========", false},  // saves nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bar) + " / " + std::string(c.item));
    testsupport::TempDir dir;
    ItemRun run;
    EXPECT_EQ(run.perform(c.bar, c.item), app::Next::Stay);
    EXPECT_EQ(run.console.beeps(), c.frame ? 1 : 0);
    EXPECT_EQ(run.terminal.screen().cell(6, 15).ch, c.frame ? 201 : ' ');
    EXPECT_FALSE(dir.exists("coul.dat"));
    EXPECT_EQ(run.printer.documentsOpened(), 0);
  }
}

// The letterhead print: one beep, one frame, then the readiness prompt at row 12 column 18, and
// nothing sent before the key that ends its wait.
TEST(MenuDispatch, TheLetterheadAsksForThePrinterFirst) {
  constexpr int kKeyAfterMs = 500;
  testsupport::TempDir dir;
  ItemRun run;
  const TimedPort& port = run.printer;
  run.console.typeAfter(kKeyAfterMs, platform::Key{platform::KeyKind::Enter, 0});
  EXPECT_EQ(run.perform("IMPRIME", "IMPRIME entête"_cp.view()), app::Next::Stay);
  EXPECT_EQ(run.console.beeps(), 2);  // the frame's beep and the wait animation's cycle
  EXPECT_EQ(run.terminal.screen().cell(6, 15).ch, 201);
  EXPECT_EQ(run.terminal.screen().rowText(12).substr(17, 30), "VERIFIEZ L'IMPRIMANTE EN LIGNE");
  EXPECT_GE(port.openedAtMs, kKeyAfterMs);
  EXPECT_EQ(port.documentsOpened(), 1);
  EXPECT_TRUE(testsupport::matchesGolden(port.bytes(), "letterhead_empty.prn"));
}

// The invoice print draws no frame and stops before printing when no invoice was ever saved.
TEST(MenuDispatch, TheInvoicePrintStopsWithoutASavedInvoice) {
  testsupport::TempDir dir;
  ItemRun invoice;
  invoice.console.typeLine("");
  try {
    invoice.perform("IMPRIME", "IMPRIME facture");
    ADD_FAILURE() << "printing with no saved invoice must stop";
  } catch (const screen::ProgramStop& stop) {
    EXPECT_EQ(stop.code, platform::kFileNotFound);
  }
  EXPECT_EQ(invoice.console.beeps(), 0);
  EXPECT_EQ(invoice.printer.documentsOpened(), 0);
}

// The pay slip's reading notice on the menu screen, then the slip of the saved record.
TEST(MenuDispatch, ThePaySlipReadsTheSavedRecordAfterItsNotice) {
  testsupport::TempDir dir;
  ItemRun run;
  payroll::PayRecord saved;
  saved.period.month = "MARS";
  payroll::savePay(saved);
  run.console.typeAfter(500, platform::Key{platform::KeyKind::Enter, 0});
  EXPECT_EQ(run.perform("IMPRIME", "IMPRIME paye"), app::Next::Stay);
  EXPECT_EQ(run.terminal.screen().rowText(12).substr(17, 31), "LECTURE EN COURS une touche SVP");
  EXPECT_EQ(run.console.beeps(), 1);  // the wait animation's cycle, no frame
  EXPECT_EQ(run.work.pay.period.month, "MARS");
  EXPECT_EQ(run.printer.documentsOpened(), 1);
}

TEST(MenuDispatch, BothQuitItemsEndTheLoop) {
  for (const auto& [bar, item] : {std::pair{"SORTIE", "SORTIE"}, std::pair{"IMPRIME", "SORTIE"}}) {
    ItemRun run;
    EXPECT_EQ(run.perform(bar, item), app::Next::Quit);
    EXPECT_EQ(run.console.beeps(), 0);
  }
}

}  // namespace
