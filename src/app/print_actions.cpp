#include "app/print_actions.h"

#include "invoicing/invoice_totals.h"
#include "payroll/pay_entry.h"
#include "payroll/pay_figures.h"
#include "printing/invoice_print.h"
#include "printing/letterhead.h"
#include "printing/pay_slip.h"
#include "screen/notice.h"
#include "screen/operation_frame.h"

namespace billing::app {

Document printLetterhead(screen::Terminal& terminal, const WorkArea& work) {
  screen::drawOperationFrame(terminal);
  // Nothing about the printer is checked: any key goes on.
  screen::showNotice(terminal, "VERIFIEZ L'IMPRIMANTE EN LIGNE");
  return {printing::letterheadDocument(work.header), letterheadLabel()};
}

Document printInvoice(WorkArea& work) {
  work.invoice = invoicing::loadInvoice();
  const invoicing::InvoiceTotals totals = invoicing::computeInvoiceTotals(work.invoice);
  return {printing::invoiceDocument(work.header, work.invoice, totals), invoiceLabel(work.invoice)};
}

Document printPaySlip(screen::Terminal& terminal, WorkArea& work) {
  screen::showNotice(terminal, payroll::kPayReadNotice);
  work.pay = payroll::loadPay();
  const payroll::PayFigures figures = payroll::computePayFigures(work.pay.period, work.pay.rates);
  return {printing::paySlipDocument(work.header, work.employee, work.pay, figures),
          paySlipLabel(work.employee, work.pay.period)};
}

}  // namespace billing::app
