// The printed documents when the printer file fails: refused (the port does not answer) and a
// full disk under it (out of paper). The stop names the printer, what was printed before stays
// in lpt1.prn, and what was sent of the document is its first lines, in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/document_delivery.h"
#include "app/print_actions.h"
#include "app/work_area.h"
#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "operation_run.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"
#include "platform/files/file_store.h"
#include "platform/files/printer_port.h"
#include "platform/unprivileged_run.h"
#include "screen/fatal_stop.h"
#include "small_disk.h"
#include "support/memory_printer_port.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using reliability::OperationEnd;
using reliability::runOperation;

// The records the documents print; the invoice and the pay slip read theirs from the files.
struct Office : app::WorkArea {
  Office() {
    header = {"MENUISERIE BREVANT", "12 RUE DES LILAS", "69003",        "LYON",
              "04 78 12 34 56",     "04 78 12 34 57",   "RC LYON 1234", "BOIS ET FENETRES"};
    employee = {"MARTIN PAUL", "3 PLACE BELLECOUR",  "69002",
                "LYON",        "1 75 02 69 123 456", "OUVRIER"};
  }
};

struct Document {
  const char* what;
  app::Document (*make)(app::WorkArea&);
};

const Document kDocuments[] = {
    {"letterhead", [](app::WorkArea& o) { return app::printLetterhead(o); }},
    {"invoice", app::printInvoice},
    {"pay slip", app::printPaySlip},
};

// The document made and delivered as its menu item does it.
void print(const Document& doc, screen::Terminal& terminal, platform::PrinterPort& port,
           Office& office) {
  app::Session session{terminal, port, office};
  app::deliverDocument(session, doc.make(office));
}

// Saves the invoice and the pay record the documents reload, and returns the bytes of the
// document as a working printer receives them.
std::string prepareAndPrintInMemory(const Document& doc) {
  Office office;
  office.invoice.clientName = "DUPONT";
  office.invoice.labourRate1 = 150;
  office.invoice.labourHours1 = 12;
  office.pay.period.month = "MARS";
  office.pay.period.normalHours = 169;
  office.pay.period.hourlyRate = 52.5;
  EXPECT_EQ(runOperation([&](screen::Terminal&) {
              invoicing::saveInvoice(office.invoice);
              payroll::savePay(office.pay);
            }).stopCode,
            0);
  platform::MemoryPrinterPort memory;
  EXPECT_EQ(runOperation([&](screen::Terminal& t) { print(doc, t, memory, office); }).stopCode, 0);
  return memory.bytes();
}

OperationEnd printToFile(const Document& doc) {
  Office office;
  platform::FilePrinterPort port;
  return runOperation([&](screen::Terminal& t) { print(doc, t, port, office); });
}

TEST(PrinterFaults, APrinterFileThatMayNotBeWrittenIsAPortThatDoesNotAnswer) {
  for (const Document& doc : kDocuments) {
    testsupport::TempDir dir;
    prepareAndPrintInMemory(doc);
    const std::string earlier = "page d'avant\r\n";
    dir.write("lpt1.prn", earlier);
    ASSERT_EQ(::chmod("lpt1.prn", 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    for (const char* saved : {"fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat", "pay.dat"})
      ASSERT_EQ(::chmod(saved, 0644), 0);  // the documents that reload them may read them
    const int status = testsupport::runWithoutPrivileges([&] {
      const OperationEnd end = printToFile(doc);
      return reliability::showsStop(end, end.stopCode, "imprimante") ? end.stopCode : 1;
    });
    EXPECT_EQ(status, platform::kDeviceTimeout) << doc.what;
    EXPECT_EQ(dir.read("lpt1.prn"), earlier) << doc.what;
  }
}

TEST(PrinterFaults, AFullDiskIsOutOfPaperAndKeepsWhatWasPrinted) {
  for (const Document& doc : kDocuments) {
    reliability::SmallDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.whyNot();
    const std::string document = prepareAndPrintInMemory(doc);
    // The earlier pages leave room for a few lines in the file's last block, and no more.
    const std::string earlier(4096 - 200, 'p');
    ASSERT_EQ(platform::replaceFile("lpt1.prn", earlier).error, 0);
    disk.fill();

    const OperationEnd end = printToFile(doc);
    EXPECT_EQ(end.stopCode, platform::kOutOfPaper) << doc.what;
    EXPECT_TRUE(reliability::showsStop(end, platform::kOutOfPaper, "imprimante"))
        << doc.what << "\n"
        << end.screen;
    const std::string printed = platform::readWholeFile("lpt1.prn").bytes;
    ASSERT_GT(printed.size(), earlier.size()) << doc.what << ": nothing of the document stayed";
    ASSERT_LT(printed.size(), earlier.size() + document.size()) << doc.what;
    EXPECT_EQ(printed.substr(0, earlier.size()), earlier) << doc.what;
    EXPECT_EQ(printed.substr(earlier.size()), document.substr(0, printed.size() - earlier.size()))
        << doc.what;
  }
}

}  // namespace
