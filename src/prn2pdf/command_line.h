// prn2pdf's command line, read by the programs' shared parser: the files, the paper and the
// PDF's properties, or a request for the help or the version, or the French refusal.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "pdf/printed_pdf.h"

namespace billing::prn2pdf {

// "-" stands for standard input or standard output.
inline constexpr const char* kStandardStream = "-";

struct Request {
  enum class Kind { Convert, Help, Version, Refused };
  Kind kind = Kind::Convert;
  std::string input;
  std::string output;
  pdf::PdfOptions pdf;
  std::string refusal;  // the refusal's lines for standard error (UTF-8)
};

Request readCommandLine(std::span<const char* const> arguments);

// The output beside the input: its name with .prn (or any last extension) replaced by .pdf.
std::string defaultOutputFor(const std::string& input);

// The texts printed by --help and --version (UTF-8).
std::string helpText();
std::string versionText();

}  // namespace billing::prn2pdf
