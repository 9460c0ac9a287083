// The letterhead: the company header printed as a centred, decorated block.
#pragma once

#include <string>

#include "invoicing/company_header.h"

namespace billing::printing {

// The letterhead as printed: twelve lines, more when a centred text is longer than the 80-column
// line and runs on to the next. The printer is left in title mode for the next document.
std::string letterheadDocument(const invoicing::CompanyHeader& header);

}  // namespace billing::printing
