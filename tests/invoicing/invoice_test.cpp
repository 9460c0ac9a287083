/*
 * Tests how an invoice is saved to and loaded from its four files, and how the entry screen fills
 * it. The file tests save a sample, then compare bytes with golden files or load it back and
 * compare whole invoices. The entry test queues thirty answers and expects the same sample, so
 * kAnswers and testsamples::ordinaryInvoice() have to change together. The files hold 4 x 8 = 32
 * items: the thirty fields asked on screen and the two reserved ones.
 */
#include "invoicing/invoice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "invoicing/invoice_entry.h"
#include "invoicing/invoice_samples.h"
#include "platform/terminal/cp437.h"
#include "screen/fatal_stop.h"
#include "support/golden.h"
#include "support/memory_console.h"
#include "support/stop_code.h"
#include "support/temp_dir.h"

using namespace billing;

using namespace billing::platform::literals;

namespace {

using billing::invoicing::Invoice;
using billing::platform::KeyKind;

// The terminal is built from the console, so the console must stay declared first.
struct Session {
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
};

const std::vector<std::string> kFileNames = {"fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat"};

using testsupport::stopCodeOf;

// Golden names come from the file name and the suffix: fac1.dat with "full" is compared with
// fac1_full.dat.
void expectFilesMatch(const testsupport::TempDir& dir, const std::string& suffix) {
  for (const auto& name : kFileNames) {
    const std::string golden = name.substr(0, 4) + "_" + suffix + ".dat";
    EXPECT_TRUE(testsupport::matchesGolden(dir.read(name), golden));
  }
}

// Two lines " 0 " then six empty ones, and so on: numbers in free form, texts as empty lines.
TEST(InvoiceFiles, SaveRightAfterStart) {
  testsupport::TempDir dir;
  Session s;
  invoicing::saveInvoice(Invoice{});
  expectFilesMatch(dir, "start");
}

TEST(InvoiceFiles, SaveFullInvoiceAndLoadItBack) {
  testsupport::TempDir dir;
  Session s;
  Invoice saved = testsamples::ordinaryInvoice();
  // The entry screen does not ask for the reserved fields, yet they are saved and must survive the
  // round trip, fraction and sign included.
  saved.reserved1 = 3;
  saved.reserved2 = -0.25;
  saved.supplies[3].quantity = 1234.567890123456;  // sixteen digits come back the same
  invoicing::saveInvoice(saved);
  expectFilesMatch(dir, "full");

  // Loading starts from an invoice with other contents, so a field left over from before would
  // show up in the comparison.
  Invoice loaded = testsamples::ordinaryInvoice();
  loaded.clientName = "Someone else";
  loaded = invoicing::loadInvoice();
  EXPECT_EQ(loaded, saved);
}

// Each file gives exactly eight items: lines beyond them are ignored and shift nothing.
TEST(InvoiceFiles, LoadReadsEightItemsFromEachFile) {
  testsupport::TempDir dir;
  Session s;
  const Invoice saved = testsamples::ordinaryInvoice();
  invoicing::saveInvoice(saved);
  // The extra line sits in the first file: a reader that ran the four files together would take it
  // as the first item of fac2.dat and shift the rest.
  dir.write("fac1.dat", dir.read("fac1.dat") + "extra\r\n");
  Invoice loaded;
  loaded = invoicing::loadInvoice();
  EXPECT_EQ(loaded, saved);
}

// A failed load ends in an exception before the assignment takes place, so the invoice in memory
// keeps its old contents. Emptying fac4.dat checks this even when the three files before it read
// well.
TEST(InvoiceFiles, LoadStopsOnEmptyOrMissingFileAndKeepsTheInvoice) {
  struct Case {
    std::string file;
    bool remove;  // removed, or emptied
    int code;
  };
  for (const Case& c : {Case{"fac1.dat", false, platform::kInputPastEnd},
                        Case{"fac4.dat", false, platform::kInputPastEnd},
                        Case{"fac3.dat", true, platform::kFileNotFound}}) {
    // Created anew for each case, so the file damaged by one case does not affect the next.
    testsupport::TempDir dir;
    Session s;
    invoicing::saveInvoice(testsamples::ordinaryInvoice());
    if (c.remove) {
      std::remove(c.file.c_str());
    } else {
      dir.write(c.file, "");
    }
    Invoice inMemory;
    inMemory.clientName = "kept";
    EXPECT_EQ(stopCodeOf([&] { inMemory = invoicing::loadInvoice(); }), c.code) << c.file;
    EXPECT_EQ(inMemory.clientName, "kept");
  }
}

// The thirty answers in the order of the screen.
const std::vector<std::string> kAnswers = {"Martin Paul",
                                           "12 rue des Lilas",
                                           "45000",
                                           "Orléans"_cp.str(),
                                           "D-94-17",
                                           "F-0042",
                                           "12/03/94",
                                           "12/04/94",
                                           "150",
                                           "2",
                                           "150",
                                           "8",
                                           "95.5",
                                           "2.5",
                                           "18.6",
                                           "Tuyau",
                                           "12.5",
                                           "3",
                                           "Coude",
                                           "4.2",
                                           "10",
                                           "Vanne",
                                           "89.9",
                                           "1",
                                           "",
                                           "",
                                           "",
                                           "18.6",
                                           "2",
                                           "50"};

TEST(InvoiceEntry, AsksThirtyFieldsAtTheirPlaces) {
  Session s;
  Invoice invoice;
  invoice.reserved1 = 7;
  for (std::size_t n = 0; n < kAnswers.size(); ++n) {
    // Answer 8 is the credit note, the first numeric field. The comma makes "12,5" invalid there,
    // so 31 lines are typed for thirty fields.
    if (n == 8) s.console.typeLine("12,5");  // rejected, asked again
    s.console.typeLine(kAnswers[n]);
  }
  invoicing::enterInvoice(s.terminal, invoice);

  Invoice expected = testsamples::ordinaryInvoice();
  // Entry must leave a field it does not ask for as it was. The three empty answers give the
  // fourth supply an empty text and zeros, as in the sample.
  expected.reserved1 = 7;
  EXPECT_EQ(invoice, expected);
  EXPECT_EQ(s.console.keysLeft(), 0u);

  const screen::Screen& screen = s.terminal.screen();
  // Takes screen positions counted from 1.
  const auto at = [&](int row, int column, std::size_t length) {
    return std::string(screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length));
  };
  EXPECT_EQ(at(4, 7, 25), "Nom client: ? Martin Paul");
  EXPECT_EQ(at(6, 40, 18), "Ville :? Orléans"_cp.str() + "  ");
  EXPECT_EQ(at(11, 59, 14), "tva M.O%? 18.6");
  EXPECT_EQ(at(16, 7, 22), "taux tva four.:? 18.6 ");
  EXPECT_EQ(at(17, 45, 14), "Taux dép.:? 50"_cp.str());

  // The frame, in selectBack on boxBack.
  const auto& scheme = s.terminal.scheme();
  // The four corners of the double-line frame, in code page 437: 201 top left, 187 top right, 200
  // bottom left, 188 bottom right.
  for (auto [row, column, ch] :
       {std::tuple{3, 5, 201}, {3, 75, 187}, {23, 5, 200}, {23, 75, 188}}) {
    const platform::Cell& cell = screen.cell(row, column);
    EXPECT_EQ(cell.ch, ch) << row << "," << column;
    EXPECT_EQ(cell.fg, scheme.selectBack);
    EXPECT_EQ(cell.bg, scheme.boxBack);
  }
}

}  // namespace
