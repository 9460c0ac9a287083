// facturx's command line, read by the programs' shared parser: what to do (issue, and print,
// check, write the XML or the PDF elsewhere), or the answer to --help or --version, or the
// French refusal.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "contracts/facturx.h"
#include "messages/command_line_texts.h"

namespace billing::facturx {

// The exit statuses, as billing reads them (contracts/facturx.h).
using contracts::facturx::kFileFailure;
using contracts::facturx::kInvalidData;
using contracts::facturx::kIssued;
using contracts::facturx::kNotPrinted;
using contracts::facturx::kNumberTaken;
using contracts::facturx::kRefused;
static_assert(kRefused == messages::kCommandLineRefused);

// "-" stands for standard output.
using contracts::facturx::kStandardOutput;

struct Request {
  enum class Kind { Issue, Check, WriteXml, WritePdf };
  Kind kind = Kind::Issue;
  // Set when the line is answered without a run: --help, --version or a refusal, with the texts
  // to write and the exit status.
  std::optional<messages::CommandLineAnswer> answer;
  std::string output;  // WriteXml, WritePdf: the file, or "-"
  std::optional<std::string>
      printer;          // Issue with --imprimer: the destination, "*" for the default
  std::string refusal;  // the refusal's lines for standard error (UTF-8)
};

Request readCommandLine(std::span<const char* const> arguments);

}  // namespace billing::facturx
