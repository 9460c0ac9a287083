#include "app/print_actions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/scripted_user.h"
#include "invoicing/invoice_samples.h"
#include "payroll/probes.h"
#include "payroll/worked_example.h"
#include "platform/terminal/cp437.h"
#include "support/memory_printer_port.h"
#include "support/golden.h"
#include "support/stop_code.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using namespace billing::platform::literals;
using testsupport::pressAKey;
using testsupport::stopCodeOf;

struct PrintRun {
  testsupport::TempDir dir;
  testsupport::ScriptedUser console;
  screen::Terminal terminal{console};
  platform::MemoryPrinterPort port;
  app::WorkArea work;
};

TEST(PrintInvoice, PrintsTheSavedInvoiceAndKeepsItInTheWorkArea) {
  PrintRun r;
  r.work.header.companyTown = "Orleans";
  const invoicing::Invoice saved = testsamples::ordinaryInvoice();
  invoicing::saveInvoice(saved);
  r.work.invoice.clientName = "not saved";
  app::printInvoice(r.port, r.work);
  EXPECT_EQ(r.work.invoice, saved) << "the print reloads the saved invoice";
  EXPECT_TRUE(testsupport::matchesGolden(r.port.bytes(), "invoice_ordinary.prn"));
}

TEST(PrintInvoice, MissingFileStopsBeforePrinting) {
  PrintRun r;
  invoicing::saveInvoice(invoicing::Invoice{});
  std::remove("fac2.dat");
  EXPECT_EQ(stopCodeOf([&] { app::printInvoice(r.port, r.work); }), platform::kFileNotFound);
  EXPECT_EQ(r.port.documentsOpened(), 0);
}

TEST(PrintPaySlip, PrintsTheSavedRecordNotTheOneInMemory) {
  PrintRun r;
  payroll::savePay({testsupport::workedExamplePay(), testsupport::workedExampleRates()});
  r.work.pay.period.month = "pas sauvé"_cp.str();
  r.work.pay.period.normalHours = 1;
  pressAKey(r.console);  // the reading's wait
  app::printPaySlip(r.terminal, r.port, r.work);
  EXPECT_EQ(r.work.pay.period.month, "MARS");
  EXPECT_EQ(r.work.pay.period.normalHours, 169);
  EXPECT_EQ(r.work.pay.rates.urssafOffice, "LYON");
  EXPECT_EQ(testsupport::linesOf(r.port.bytes())[18].substr(17, 6), "169.00");
  EXPECT_EQ(testsupport::textAt(r.terminal.screen(), 12, 18, 31),
            "LECTURE EN COURS une touche SVP");
  EXPECT_EQ(r.console.keysLeft(), 0u);
  EXPECT_EQ(r.port.documentsOpened(), 1);
}

TEST(PrintPaySlip, NothingIsPrintedWithoutASavedRecord) {
  PrintRun r;
  r.dir.write("pay.dat", "");  // as the data file initialiser leaves it
  pressAKey(r.console);        // the reading's wait
  EXPECT_EQ(stopCodeOf([&] { app::printPaySlip(r.terminal, r.port, r.work); }),
            platform::kInputPastEnd);
  EXPECT_EQ(r.port.documentsOpened(), 0);
  EXPECT_EQ(r.port.bytes(), "");
}

// Notes when the document opens the port, in the console's virtual time.
class TimedPort : public platform::MemoryPrinterPort {
 public:
  explicit TimedPort(const platform::MemoryConsole& console) : console_(console) {}
  int open() override {
    openedAtMs = console_.nowMs();
    return MemoryPrinterPort::open();
  }
  long long openedAtMs = -1;

 private:
  const platform::MemoryConsole& console_;
};

// The prompt at row 12 column 18, and nothing sent before the key that ends its wait.
TEST(PrintLetterhead, AsksForThePrinterFirst) {
  constexpr int kKeyAfterMs = 500;
  PrintRun r;
  TimedPort port(r.console);
  r.console.typeAfter(kKeyAfterMs, {platform::KeyKind::Character, 'x'});
  app::printLetterhead(r.terminal, port, r.work);
  EXPECT_EQ(r.terminal.screen().rowText(12).substr(17, 30), "VERIFIEZ L'IMPRIMANTE EN LIGNE");
  EXPECT_GE(port.openedAtMs, kKeyAfterMs);
  EXPECT_EQ(port.documentsOpened(), 1);
  EXPECT_TRUE(testsupport::matchesGolden(port.bytes(), "letterhead_empty.prn"));
}

}  // namespace
