// The main screen: the background, the version box, the summary of the company header held in
// memory, and the menu bar.
#pragma once

#include <string_view>

#include "invoicing/company_header.h"
#include "screen/terminal.h"

namespace billing::app {

// Draws the main screen with the header's summary and runs the bar from `startItem` until an
// item is chosen (Escape draws the bar again); returns the item chosen. A `confirmation` (code
// page 437: the last action's e-invoice issued or document sent) is shown beside the summary;
// without one the screen is the program's as it always was.
int drawMainScreen(screen::Terminal& terminal, const invoicing::CompanyHeader& header,
                   int startItem, std::string_view confirmation = {});

// The header summary box alone (rows 15 to 24, columns 3 to 40).
void drawHeaderSummary(screen::Terminal& terminal, const invoicing::CompanyHeader& header);

}  // namespace billing::app
