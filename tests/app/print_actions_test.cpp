/*
 * Exercises the printing items: printInvoice and printPaySlip read their saved files into the work
 * area and build a document from them, printLetterhead builds one from the header in memory, and
 * deliverDocument sends a document to the printer and then to the PDF copy. Data files go by plain
 * names, so each test first needs the temporary folder its PrintRun makes.
 */
#include "app/print_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/document_delivery.h"
#include "app/pdf_file_name.h"
#include "app/scripted_user.h"
#include "invoicing/invoice_samples.h"
#include "payroll/probes.h"
#include "payroll/worked_example.h"
#include "platform/files/stop_codes.h"
#include "platform/terminal/cp437.h"
#include "support/golden.h"
#include "support/memory_printer_port.h"
#include "support/stop_code.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using namespace billing::platform::literals;
using testsupport::pressAKey;
using testsupport::stopCodeOf;

// Members are built in this order and destroyed in reverse: the folder is there before anything
// else and outlives it, and console must exist before the terminal built on it.
struct PrintRun {
  testsupport::TempDir dir;
  testsupport::ScriptedUser console;
  screen::Terminal terminal{console};
  app::WorkArea work;
};

TEST(PrintInvoice, PrintsTheSavedInvoiceAndKeepsItInTheWorkArea) {
  PrintRun r;
  r.work.header.companyTown = "Orleans";
  const invoicing::Invoice saved = testsamples::ordinaryInvoice();
  invoicing::saveInvoice(saved);
  // A different name in memory, so that the comparison below passes only if the print replaces it.
  r.work.invoice.clientName = "not saved";
  const app::Document document = app::printInvoice(r.work);
  EXPECT_EQ(r.work.invoice, saved) << "the print reloads the saved invoice";
  EXPECT_TRUE(testsupport::matchesGolden(document.bytes, "invoice_ordinary.prn"));
  EXPECT_EQ(document.label.kind, app::kInvoiceKind);
  EXPECT_EQ(document.label.reference, app::invoiceLabel(saved).reference);
}

TEST(PrintInvoice, MissingFileStops) {
  PrintRun r;
  // Saving an empty invoice first puts the data files in place, so that fac2.dat is the one
  // lacking.
  invoicing::saveInvoice(invoicing::Invoice{});
  std::remove("fac2.dat");
  EXPECT_EQ(stopCodeOf([&] { app::printInvoice(r.work); }), platform::kFileNotFound);
}

TEST(PrintPaySlip, PrintsTheSavedRecordNotTheOneInMemory) {
  PrintRun r;
  payroll::savePay({testsupport::workedExamplePay(), testsupport::workedExampleRates()});
  r.work.pay.period.month = "pas sauvé"_cp.str();
  r.work.pay.period.normalHours = 1;
  const app::Document document = app::printPaySlip(r.work);
  EXPECT_EQ(r.work.pay.period.month, "MARS");
  EXPECT_EQ(r.work.pay.period.normalHours, 169);
  EXPECT_EQ(r.work.pay.rates.urssafOffice, "LYON");
  // The nineteenth line, from its eighteenth character: the saved 169 hours, not the 1 set in
  // memory.
  EXPECT_EQ(testsupport::linesOf(document.bytes)[18].substr(17, 6), "169.00");
  EXPECT_EQ(document.label.kind, app::kPaySlipKind);
}

TEST(PrintPaySlip, StopsWithoutASavedRecord) {
  PrintRun r;
  r.dir.write("pay.dat", "");  // as the data file initialiser leaves it
  EXPECT_EQ(stopCodeOf([&] { app::printPaySlip(r.work); }), platform::kInputPastEnd);
}

TEST(PrintLetterhead, TheHeaderInMemory) {
  PrintRun r;
  const app::Document document = app::printLetterhead(r.work);
  EXPECT_TRUE(testsupport::matchesGolden(document.bytes, "letterhead_empty.prn"));
  EXPECT_EQ(document.label.kind, app::kLetterheadKind);
}

// The document goes to the printer whole; a printer that refuses it stops the item before any
// PDF copy is made, so no copy stands for a document that was not printed.
TEST(DeliverDocument, PrinterFirstThenThePdfCopy) {
  PrintRun r;
  platform::MemoryPrinterPort printer;
  app::Session session{r.terminal, printer, r.work};
  const app::Document document{"\x1B~11\r\n LIGNE 1\r\n LIGNE 2", app::letterheadLabel()};
  app::deliverDocument(session, document);
  EXPECT_EQ(printer.bytes(), document.bytes);
  EXPECT_EQ(printer.documentsOpened(), 1);

  // Created only now, so that the refused delivery has a folder to put a copy in; without it the
  // emptiness checked below would prove nothing.
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  printer.failOpenWith(ENXIO);
  EXPECT_EQ(stopCodeOf([&] { app::deliverDocument(session, document); }), platform::kDeviceTimeout);
  EXPECT_TRUE(std::filesystem::is_empty("impressions"));
}

}  // namespace
