// prn2pdf's command line, read by the programs' shared parser: the files, the paper and the
// PDF's properties, or the answer to --help or --version, or the French refusal.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "contracts/prn2pdf.h"
#include "messages/command_line_texts.h"
#include "pdf/printed_pdf.h"

namespace billing::prn2pdf {

// "-" stands for standard input or standard output.
using contracts::prn2pdf::kStandardStream;

struct Request {
  // Set when the line is answered without a conversion: --help, --version or a refusal, with
  // the texts to write and the exit status.
  std::optional<messages::CommandLineAnswer> answer;
  std::string input;
  std::string output;
  pdf::PdfOptions pdf;
  std::optional<std::string> printer;  // --imprimer: the destination, "*" for the default one
  bool asIs = false;  // --tel-quel: the input is a finished PDF, only sent to the printer
};

Request readCommandLine(std::span<const char* const> arguments);

// The output beside the input: its name with .prn (or any last extension) replaced by .pdf.
std::string defaultOutputFor(const std::string& input);

}  // namespace billing::prn2pdf
