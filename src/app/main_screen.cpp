#include "app/main_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "app/menu_tables.h"
#include "io/record_fields.h"
#include "platform/terminal/cp437.h"
#include "screen/drawing.h"
#include "screen/menu.h"

namespace billing::app {

namespace {

using namespace billing::platform::literals;

using billing::invoicing::CompanyHeader;

// The header's fields in their order, each on its row in its colour after its label.
struct SummaryRow {
  int row;
  screen::PcColour foreground;
  std::string_view label;
  io::Slot<CompanyHeader, std::string> field;
};

constexpr int kSummaryColumn = 5;

using enum screen::PcColour;
constexpr std::array<SummaryRow, 8> kSummary = {{
    {16, Cyan, "nom:", io::member<&CompanyHeader::companyName>()},
    {17, Green, "adresse:", io::member<&CompanyHeader::companyAddress>()},
    {18, Red, "codeP:", io::member<&CompanyHeader::companyPostcode>()},
    {19, Magenta, "ville:", io::member<&CompanyHeader::companyTown>()},
    {20, Brown, "tel:", io::member<&CompanyHeader::companyPhone>()},
    {21, LightGrey, "fax:", io::member<&CompanyHeader::companyFax>()},
    {22, LightBlue, "N°r:"_cp, io::member<&CompanyHeader::registrationNumber>()},
    {23, LightGreen, "pub:", io::member<&CompanyHeader::advertLine>()},
}};

void drawVersionBox(screen::Terminal& terminal) {
  screen::Screen& screen = terminal.screen();
  screen.setColours(terminal.scheme().box());
  screen::drawFrame(terminal, 9, 25, 13, 56);
  screen.setForeground(Green);
  screen::writeCentred(terminal, 10, "ORVANE : VERSION " PROGRAM_VERSION);
  screen.setForeground(Magenta);
  screen::writeCentred(terminal, 11, "Utilisez les flèches"_cp);
}

}  // namespace

void drawHeaderSummary(screen::Terminal& terminal, const invoicing::CompanyHeader& header) {
  screen::Screen& screen = terminal.screen();
  screen.setColours(terminal.scheme().box());
  screen::drawFrame(terminal, 15, 3, 24, 40);
  // Label and field are two items: a field too long for the rest of its row starts on the next
  // one, and every label still goes to its own row.
  for (const SummaryRow& line : kSummary) {
    screen.setForeground(line.foreground);
    screen.locate(line.row, kSummaryColumn);
    screen.write(line.label);
    screen.writeLine(line.field.in(header));
  }
}

namespace {

// Beside the header's summary (rows 22 to 24, from column 42, where the background is plain):
// what the last action did, broken at blanks. Nothing when there is nothing to say.
void drawConfirmation(screen::Terminal& terminal, std::string_view confirmation) {
  constexpr int kTop = 22;
  constexpr int kColumn = 42;
  constexpr std::size_t kWidth = 38;
  constexpr std::size_t kRows = 3;
  if (confirmation.empty()) return;
  screen::Screen& screen = terminal.screen();
  screen.setColours(terminal.scheme().workScreen());
  int row = kTop;
  for (const std::string& text : screen::wrappedRows(confirmation, kWidth, kRows))
    screen::writeAt(screen, row++, kColumn, text);
}

}  // namespace

int drawMainScreen(screen::Terminal& terminal, const invoicing::CompanyHeader& header,
                   int startItem, std::string_view confirmation) {
  screen::drawBackground(terminal, terminal.scheme().workScreen());
  drawVersionBox(terminal);
  drawHeaderSummary(terminal, header);
  drawConfirmation(terminal, confirmation);
  screen::MenuResult chosen;
  do {
    chosen = runBar(terminal, startItem);
  } while (chosen.exit == screen::MenuExit::Escape);
  return chosen.item;
}

}  // namespace billing::app
