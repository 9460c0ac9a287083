// A document as a print action makes it: the bytes for the printer and what it is, which names
// its PDF copy and tells the steps after the print which document they follow.
#pragma once

#include <string>
#include <string_view>

#include "invoicing/invoice.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"

namespace billing::app {

struct DocumentLabel {
  std::string_view kind;  // kLetterheadKind, kInvoiceKind or kPaySlipKind (app/pdf_file_name.h)
  std::string reference;  // safe for a file name; may be empty
  std::string title;      // UTF-8, the title in the PDF's properties
};

struct Document {
  std::string bytes;  // code page 437 printer bytes, CR LF lines
  DocumentLabel label;
};

DocumentLabel letterheadLabel();
DocumentLabel invoiceLabel(const invoicing::Invoice& invoice);
DocumentLabel paySlipLabel(const payroll::Employee& employee, const payroll::PayPeriod& pay);

}  // namespace billing::app
