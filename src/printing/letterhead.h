// The letterhead: the company header printed as a centred, decorated block.
#pragma once

#include <string>

#include "invoicing/company_header.h"

namespace billing::printing {

// The twelve lines of the letterhead, as printed. The printer is left in title mode for the next
// document.
std::string letterheadDocument(const invoicing::CompanyHeader& header);

}  // namespace billing::printing
