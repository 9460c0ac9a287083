#include "app/print_actions.h"

#include "invoicing/invoice_totals.h"
#include "payroll/pay_entry.h"
#include "payroll/pay_figures.h"
#include "printing/invoice_print.h"
#include "printing/letterhead.h"
#include "printing/pay_slip.h"
#include "printing/printer_output.h"
#include "screen/notice.h"
#include "screen/operation_frame.h"

namespace billing::app {

void printLetterhead(screen::Terminal& terminal, platform::PrinterPort& port,
                     const WorkArea& work) {
  screen::drawOperationFrame(terminal);
  // Nothing about the printer is checked: any key goes on.
  screen::showNotice(terminal, "VERIFIEZ L'IMPRIMANTE EN LIGNE");
  printing::sendDocument(port, printing::letterheadDocument(work.header));
}

void printInvoice(platform::PrinterPort& port, WorkArea& work) {
  work.invoice = invoicing::loadInvoice();
  const invoicing::InvoiceTotals totals = invoicing::computeInvoiceTotals(work.invoice);
  printing::sendDocument(port, printing::invoiceDocument(work.header, work.invoice, totals));
}

void printPaySlip(screen::Terminal& terminal, platform::PrinterPort& port, WorkArea& work) {
  screen::showNotice(terminal, payroll::kPayReadNotice);
  work.pay = payroll::loadPay();
  const payroll::PayFigures figures = payroll::computePayFigures(work.pay.period, work.pay.rates);
  printing::sendDocument(port,
                         printing::paySlipDocument(work.header, work.employee, work.pay, figures));
}

}  // namespace billing::app
