// The PDF kept of each printed document when the working folder has a sub-folder impressions/:
// the bytes the printer got, drawn on one A4 page by prn2pdf in a separate process (so billing
// never loads the PDF stack), written to impressions/AAAA-MM-JJ_HHMMSS_<kind>[_<reference>].pdf.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "invoicing/invoice.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"
#include "platform/files/printer_port.h"
#include "screen/terminal.h"

namespace billing::app {

inline constexpr std::string_view kPdfFolder = "impressions";

// What a printed document is, for its PDF's name and title.
struct DocumentLabel {
  std::string_view kind;  // en-tete, facture, bulletin
  std::string reference;  // safe for a file name; may be empty
  std::string title;      // UTF-8, the title in the PDF's properties
};

DocumentLabel letterheadLabel();
DocumentLabel invoiceLabel(const invoicing::Invoice& invoice);
DocumentLabel paySlipLabel(const payroll::Employee& employee, const payroll::PayPeriod& pay);

// prn2pdf beside billing's own executable.
std::string converterBesideProgram();

// When impressions/ exists: the document as a one-page PDF there, a new file for its owner only
// (-2, -3... when the name is taken), written atomically. A failure (converter or font missing,
// folder read-only, disk full) throws io::StopError naming the PDF.
void keepPdfCopy(screen::Terminal& terminal, std::string_view printed, const DocumentLabel& label,
                 const std::string& converter = converterBesideProgram());

// Runs `print` on a port that passes everything on to `port` and keeps a copy; once the document
// has gone to the printer, keeps its PDF (the label is asked for then, from the records as
// printed).
void printKeepingPdf(screen::Terminal& terminal, platform::PrinterPort& port,
                     const std::function<void(platform::PrinterPort&)>& print,
                     const std::function<DocumentLabel()>& label);

}  // namespace billing::app
