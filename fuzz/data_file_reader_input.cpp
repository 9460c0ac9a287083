// Data files of arbitrary bytes, read by the real operations. Reading must end with the record
// read or with the stop for a file that holds too few lines, never anything else; what was read
// is saved again, and what that save wrote reads back and saves to the same bytes.
#include <cmath>
#include <string>
#include <string_view>

#include "app/work_area.h"
#include "fuzz_inputs.h"
#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "io/stop_error.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"
#include "platform/files/file_store.h"
#include "platform/files/stop_codes.h"
#include "screen/colour_file.h"
#include "support/memory_console.h"

using namespace billing;

namespace fuzzing {

namespace {

// The records of one program run, as the operations see them, and the colour scheme number.
struct Records : app::WorkArea {
  int scheme = 0;
};

using Operation = void (*)(screen::Terminal&, Records&);

struct FileUnderTest {
  const char* name;
  Operation load;
  Operation save;
};

void loadInvoiceRecord(screen::Terminal&, Records& r) { r.invoice = invoicing::loadInvoice(); }
void saveInvoiceRecord(screen::Terminal&, Records& r) { invoicing::saveInvoice(r.invoice); }

const FileUnderTest kFiles[] = {
    {"coul.dat",
     [](screen::Terminal& t, Records& r) {
       screen::loadSchemeNumber(t);
       r.scheme = t.currentScheme;
     },
     [](screen::Terminal& t, Records& r) {
       t.currentScheme = r.scheme;
       screen::saveSchemeNumber(t);
     }},
    {"ent.dat", [](screen::Terminal&, Records& r) { r.header = invoicing::loadHeader(); },
     [](screen::Terminal&, Records& r) { invoicing::saveHeader(r.header); }},
    // The invoice is read from its four files together: each of them in turn holds the bytes.
    {"fac1.dat", loadInvoiceRecord, saveInvoiceRecord},
    {"fac2.dat", loadInvoiceRecord, saveInvoiceRecord},
    {"fac3.dat", loadInvoiceRecord, saveInvoiceRecord},
    {"fac4.dat", loadInvoiceRecord, saveInvoiceRecord},
    {"emp.dat", [](screen::Terminal&, Records& r) { r.employee = payroll::loadEmployee(); },
     [](screen::Terminal&, Records& r) { payroll::saveEmployee(r.employee); }},
    {"pay.dat", [](screen::Terminal&, Records& r) { r.pay = payroll::loadPay(); },
     [](screen::Terminal&, Records& r) { payroll::savePay(r.pay); }},
};

void put(const char* name, std::string_view bytes) {
  require(platform::replaceFile(name, bytes).error == 0, "the scratch directory is not writable");
}

std::string contents(const char* name) {
  const platform::FileRead read = platform::readWholeFile(name);
  require(read.error == 0, "a file just saved cannot be read");
  return read.bytes;
}

// A line ends at LF (CR LF or LF alone), so no text holds one; a CR inside a line is an ordinary
// byte of the text and is written back as it came.
void requireClean(const std::string& text) {
  require(text.find('\n') == std::string::npos, "a text read kept a line end");
}

void requireReadable(const Records& r) {
  for (const std::string* text :
       {&r.header.companyName, &r.header.advertLine, &r.invoice.clientName, &r.invoice.paymentDate,
        &r.invoice.supplies[3].nature, &r.employee.qualification, &r.pay.period.month,
        &r.pay.period.payDate, &r.pay.rates.urssafOffice})
    requireClean(*text);
  for (double number :
       {r.invoice.reserved1, r.invoice.tripRate, r.invoice.supplies[0].quantity,
        r.pay.period.flatAllowance, r.pay.period.normalHours, r.pay.rates.wageGuaranteePercent})
    require(std::isfinite(number), "a number read is not finite");
}

// One operation on fresh records; false when it stopped because the file was too short.
bool run(Operation operation, Records& records) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  try {
    operation(terminal, records);
    return true;
  } catch (const io::StopError& stop) {
    require(stop.code == platform::kInputPastEnd, "reading a file stopped with another code");
    return false;
  }
}

}  // namespace

void dataFileReaderInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const FileUnderTest& file = kFiles[data[0] % std::size(kFiles)];
  // The invoice's other files hold eight empty lines, which read as empty texts and zeros.
  static const std::string kEightEmptyLines = [] {
    std::string s;
    for (int i = 0; i < 8; ++i) s += "\r\n";
    return s;
  }();
  for (const char* name : {"fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat"})
    put(name, kEightEmptyLines);
  put(file.name, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  Records records;
  if (!run(file.load, records)) return;
  requireReadable(records);
  require(run(file.save, records), "saving what was read stopped the program");
  const std::string saved = contents(file.name);

  Records again;
  require(run(file.load, again), "a file just saved does not read back");
  requireReadable(again);
  require(run(file.save, again), "saving what was read back stopped the program");
  require(contents(file.name) == saved, "a file read back and saved again changed");
}

}  // namespace fuzzing
