/*
 * Builds the labels that identify each kind of document. References pass through safeNamePart for
 * use in file names, while titles keep the full text, converted from code page 437 to UTF-8.
 */
#include "app/document.h"

#include "app/pdf_file_name.h"
#include "platform/terminal/cp437.h"

namespace billing::app {

DocumentLabel letterheadLabel() { return {kLetterheadKind, "", "En-tête"}; }

DocumentLabel invoiceLabel(const invoicing::Invoice& invoice) {
  return {kInvoiceKind, safeNamePart(invoice.invoiceRef),
          "Facture " + platform::cp437ToUtf8(invoice.invoiceRef)};
}

DocumentLabel paySlipLabel(const payroll::Employee& employee, const payroll::PayPeriod& pay) {
  std::string reference = safeNamePart(employee.employeeName);
  const std::string month = safeNamePart(pay.month);
  // The underscore needs both parts: "Durand" and "mai" give "Durand_mai", an empty month just
  // "Durand".
  if (!reference.empty() && !month.empty()) reference += "_";
  reference += month;
  return {kPaySlipKind, reference,
          "Bulletin de paye " + platform::cp437ToUtf8(employee.employeeName) + " " +
              platform::cp437ToUtf8(pay.month)};
}

}  // namespace billing::app
