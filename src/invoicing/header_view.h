// The on-screen view of the company header.
#pragma once

#include "invoicing/company_header.h"
#include "screen/terminal.h"

namespace billing::invoicing {

// Shows the name, address, telephone and fax, and the advert between shade bars until a key.
void viewHeader(screen::Terminal& terminal, const CompanyHeader& header);

}  // namespace billing::invoicing
