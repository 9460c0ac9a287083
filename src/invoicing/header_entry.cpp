#include "invoicing/header_entry.h"

#include "screen/field_table_entry.h"

namespace billing::invoicing {

void enterHeader(screen::Terminal& terminal, CompanyHeader& header) {
  terminal.screen().setForeground(15);
  screen::enterFields<CompanyHeader>(terminal, header, kHeaderFields);
}

}  // namespace billing::invoicing
