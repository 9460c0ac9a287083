/*
 * Clears the screen, frames it and writes six centred lines built from the header, then waits.
 */
#include "invoicing/header_view.h"

#include <array>
#include <string>

#include "platform/terminal/cp437.h"
#include "screen/drawing.h"

namespace billing::invoicing {

using namespace billing::platform::literals;

void viewHeader(screen::Terminal& terminal, const CompanyHeader& header) {
  screen::Screen& screen = terminal.screen();
  screen.clearAll();
  screen::drawFrame(terminal, 3, 5, 25, 76);
  screen.setForeground(screen::PcColour::White);

  // In code page 437 each shade is a single byte, so it fits a char and can be repeated to fill a
  // bar. In UTF-8 it would take three.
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
  // The six lines fill rows 4 to 9, just inside the frame that starts at row 3.
  int row = 4;
  for (const std::string& line : lines) screen::writeCentred(terminal, row++, line);
  screen::waitAnimation(terminal);
}

}  // namespace billing::invoicing
