/*
 * Sets the box colours before drawing the frame, then lets the invoice's field table drive the
 * questions.
 */
#include "invoicing/invoice_entry.h"

#include "screen/drawing.h"
#include "screen/field_table_entry.h"

namespace billing::invoicing {

void enterInvoice(screen::Terminal& terminal, Invoice& invoice) {
  terminal.screen().setColours(terminal.scheme().box());
  screen::drawFrame(terminal, 3, 5, 23, 75);
  screen::enterFields<Invoice>(terminal, invoice, kInvoiceFields);
}

}  // namespace billing::invoicing
