#include "printing/letterhead.h"

#include <string>

#include "platform/cp437.h"
#include "printing/printer_line.h"
#include "printing/printer_ready.h"
#include "screen/operation_frame.h"

using namespace platform::literals;

namespace printing {
namespace {

const std::string kDarkBar(70, "▓"_cp.bytes[0]);
const std::string kShade(20, "░"_cp.bytes[0]);

// A title line: the text between two shade bars, two blanks on each side.
std::string between(const std::string& text) { return kShade + "  " + text + "  " + kShade; }

}  // namespace

void printLetterhead(screen::Terminal& terminal, platform::PrinterPort& port,
                     const invoicing::CompanyHeader& header) {
  screen::drawOperationFrame(terminal);
  askPrinterReady(terminal);

  PrinterLine line(terminal, port);
  line.end();
  line.titleOn().end();
  line.centred(kDarkBar);
  line.centred(between(header.companyName));
  line.titleOff().end();
  line.centred(header.companyAddress);
  line.centred(header.companyPostcode + "  " + header.companyTown);
  line.centred("tel " + header.companyPhone + " fax " + header.companyFax);
  line.centred("N° "_cp.str() + header.registrationNumber);
  line.titleOn().end();
  line.centred(between(header.advertLine));
  line.centred(kDarkBar);
  line.close();
}

}  // namespace printing
