// The entry screen of the company header, and the notices of its save and open.
#pragma once

#include <string_view>

#include "invoicing/company_header.h"
#include "screen/terminal.h"

namespace billing::invoicing {

// The notices shown (screen::showNotice) before a save and an open.
inline constexpr std::string_view kHeaderSaveNotice = "ENREGISTREMENT:    appuyez sur ENTREE";
inline constexpr std::string_view kHeaderOpenNotice = "LECTURE EN COURS appuyez sur une touche";

// Asks the eight fields on the operation frame, in white, each stored as soon as it is accepted.
void enterHeader(screen::Terminal& terminal, CompanyHeader& header);

}  // namespace billing::invoicing
