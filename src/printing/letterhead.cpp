/*
 * Builds the letterhead as a run of centred lines, with the company name and the advert line
 * between shade bars in title mode and the contact details in normal print.
 */
#include "printing/letterhead.h"

#include <string>

#include "platform/terminal/cp437.h"
#include "printing/printer_line.h"

using namespace billing::platform::literals;

namespace billing::printing {
namespace {

const std::string kDarkBar = repeated(70, "▓"_cp);
const std::string kShade = repeated(20, "░"_cp);

// A title line: the text between two shade bars, two blanks on each side.
std::string between(const std::string& text) { return kShade + "  " + text + "  " + kShade; }

}  // namespace

std::string letterheadDocument(const invoicing::CompanyHeader& header) {
  PrinterLine line;
  line.end();
  // Ended at once, or the three counted characters of the sequence would take three blanks from
  // the next centring.
  line.titleOn().end();
  line.centred(kDarkBar);
  // between() adds 44 characters, so a name of up to 36 fits the line.
  line.centred(between(header.companyName));
  line.titleOff().end();
  line.centred(header.companyAddress);
  line.centred(header.companyPostcode + "  " + header.companyTown);
  line.centred("tel " + header.companyPhone + " fax " + header.companyFax);
  line.centred("N° "_cp.str() + header.registrationNumber);
  line.titleOn().end();
  line.centred(between(header.advertLine));
  line.centred(kDarkBar);
  return line.bytes();
}

}  // namespace billing::printing
