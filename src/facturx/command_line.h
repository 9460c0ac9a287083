// facturx's command line, read by the programs' shared parser against the table of operations
// (operation.h): the operation to run with its options' values, or the answer to --help or
// --version, or the French refusal.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "facturx/operation.h"
#include "messages/command_line_texts.h"

namespace billing::facturx {

// The exit statuses.
inline constexpr int kIssued = 0;       // issued, or already issued unchanged
inline constexpr int kInvalidData = 1;  // data incomplete or invalid: nothing issued
inline constexpr int kRefused = messages::kCommandLineRefused;
inline constexpr int kFileFailure = 3;  // a file could not be read or written
inline constexpr int kNumberTaken = 4;  // the number is issued with other content

// "-" stands for standard output.
inline constexpr const char* kStandardOutput = "-";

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
