// One run of prn2pdf: read the printer bytes, draw them as a PDF, write it; with --imprimer,
// hand the PDF to billing-print, beside prn2pdf, which sends it to the printer.
#pragma once

#include <string>

#include "contracts/prn2pdf.h"
#include "prn2pdf/command_line.h"

namespace billing::prn2pdf {

// Exit statuses, as billing reads them (contracts/prn2pdf.h).
using contracts::prn2pdf::kCannotRender;
using contracts::prn2pdf::kConverted;
using contracts::prn2pdf::kFileProblem;
using contracts::prn2pdf::kNotPrinted;
using contracts::prn2pdf::kOutOfMemory;
using contracts::prn2pdf::kRefused;
using contracts::prn2pdf::kTooLong;

struct Outcome {
  int status = kConverted;
  std::string message;  // French (UTF-8), for standard error when the status is not 0
};

// `sender`: the path of billing-print.
Outcome convert(const Request& request,
                const std::string& sender = contracts::billing_print::besideProgram());

}  // namespace billing::prn2pdf
