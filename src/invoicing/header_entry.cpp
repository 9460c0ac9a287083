/*
 * Sets white before the shared field table drives the questions, so that the entry starts in that
 * colour.
 */
#include "invoicing/header_entry.h"

#include "screen/field_table_entry.h"

namespace billing::invoicing {

void enterHeader(screen::Terminal& terminal, CompanyHeader& header) {
  terminal.screen().setForeground(screen::PcColour::White);
  screen::enterFields<CompanyHeader>(terminal, header, kHeaderFields);
}

}  // namespace billing::invoicing
