// facturx's command line, read by the programs' shared parser against the table of operations
// (operation.h): the operation to run with its options' values, or the answer to --help or
// --version, or the French refusal.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "contracts/facturx.h"
#include "facturx/operation.h"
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

struct CommandLine {
  // Set when the line is answered without a run: --help, --version or a refusal, with the texts
  // to write and the exit status.
  std::optional<messages::CommandLineAnswer> answer;
  Request request;  // otherwise: what to run
};

// Reads `arguments` (those after the program's name) against the operations of `table`.
CommandLine readCommandLine(std::span<const char* const> arguments,
                            std::span<const Operation> table = operations());

// What --help prints.
std::string helpText(std::span<const Operation> table = operations());

}  // namespace billing::facturx
