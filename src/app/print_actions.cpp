/*
 * Builds the three printable documents from the work area, pairing the printer bytes with the
 * label that names them.
 */
#include "app/print_actions.h"

#include "invoicing/invoice_totals.h"
#include "payroll/pay_figures.h"
#include "printing/invoice_print.h"
#include "printing/letterhead.h"
#include "printing/pay_slip.h"

namespace billing::app {

Document printLetterhead(const WorkArea& work) {
  return {printing::letterheadDocument(work.header), letterheadLabel()};
}

Document printInvoice(WorkArea& work) {
  // Loaded before the totals, so they are computed from the saved lines and not from an unsaved
  // entry.
  work.invoice = invoicing::loadInvoice();
  const invoicing::InvoiceTotals totals = invoicing::computeInvoiceTotals(work.invoice);
  return {printing::invoiceDocument(work.header, work.invoice, totals), invoiceLabel(work.invoice)};
}

Document printPaySlip(WorkArea& work) {
  work.pay = payroll::loadPay();
  // Computed afresh from the loaded period and rates at each printing.
  const payroll::PayFigures figures = payroll::computePayFigures(work.pay.period, work.pay.rates);
  return {printing::paySlipDocument(work.header, work.employee, work.pay, figures),
          paySlipLabel(work.employee, work.pay.period)};
}

}  // namespace billing::app
