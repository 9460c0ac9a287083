#include "invoicing/company_header.h"

#include <array>
#include <string>
#include <string_view>

#include "io/data_file.h"
#include "platform/cp437.h"
#include "screen/drawing.h"
#include "screen/field_entry.h"

namespace invoicing {

namespace {

using namespace platform::literals;

// The fields in the order of the entry screen, of ent.dat and of every read, with their prompts
// and the rows they are asked on (column 18, inside the operation frame).
struct HeaderField {
  std::string CompanyHeader::*member;
  std::string prompt;
  int row;
};

constexpr int kPromptColumn = 18;

const std::array<HeaderField, 8> kHeaderFields = {{
    {&CompanyHeader::companyName, "RAISON SOCIALE:    ", 8},
    {&CompanyHeader::companyAddress, "ADRESSE:  ", 10},
    {&CompanyHeader::companyPostcode, "CODE postal: ", 11},
    {&CompanyHeader::companyTown, "VILLE:  ", 12},
    {&CompanyHeader::companyPhone, "TEL:  ", 14},
    {&CompanyHeader::companyFax, "FAX:  ", 15},
    {&CompanyHeader::registrationNumber, "N°registre:  "_cp.str(), 16},
    {&CompanyHeader::advertLine, "PUBLICITE: ", 17},
}};

}  // namespace

void enterHeader(screen::Terminal& terminal, CompanyHeader& header) {
  terminal.screen().setForeground(15);
  for (const HeaderField& field : kHeaderFields) {
    terminal.screen().locate(field.row, kPromptColumn);
    header.*field.member = screen::enterText(terminal, field.prompt);
  }
}

void saveHeader(const CompanyHeader& header) {
  io::OutputFile file(kHeaderFile);
  for (const HeaderField& field : kHeaderFields) file.writeLine(header.*field.member);
  file.close();
}

CompanyHeader loadHeader() {
  io::InputFile file(kHeaderFile);
  CompanyHeader read;
  for (const HeaderField& field : kHeaderFields) read.*field.member = file.readText();
  return read;
}

void viewHeader(screen::Terminal& terminal, const CompanyHeader& header) {
  screen::Screen& screen = terminal.screen();
  screen.clearAll();
  screen::drawFrame(terminal, 3, 5, 25, 76);
  screen.setForeground(15);

  constexpr char kDark = "▓"_cp.view()[0];
  constexpr char kLight = "░"_cp.view()[0];
  const std::string darkBar(68, kDark);
  const std::string darkEdge(20, kDark);
  const std::string lightEdge(20, kLight);
  const std::array<std::string, 6> lines = {
      darkBar,
      lightEdge + header.companyName + lightEdge,
      lightEdge + header.companyAddress + lightEdge,
      lightEdge + header.companyPhone + header.companyFax + lightEdge,
      darkEdge + header.advertLine + darkEdge,
      darkBar,
  };
  int row = 4;
  for (const std::string& line : lines) screen::writeCentred(terminal, row++, line);
  screen::waitAnimation(terminal);
}

}  // namespace invoicing
