// The command line as every program of the system reads it: its own options, a flag or one that
// takes a value ("--name value" or "--name=value"), --help and --version, "--" ending the
// options, then its operands. A lone "-" is an operand. Only what was typed is reported; what the
// program says back is decided above (messages/command_line_texts.h).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace billing::platform {

struct CommandLineOption {
  std::string_view name;  // "--lignes"
  bool takesValue = false;
};

struct CommandLineSyntax {
  std::span<const CommandLineOption> options;  // besides --help and --version
  std::size_t minOperands = 0;
  std::size_t maxOperands = 0;
};

struct ParsedCommandLine {
  enum class Request { Run, Help, Version, Refused };
  enum class Refusal {
    None,
    UnknownOption,    // `argument` is the option as typed
    MissingValue,     // `argument` is the option that takes a value
    NoOperandTaken,   // the program takes no operand; `argument` is the first one
    OperandInExcess,  // `argument` is the first one too many
    MissingOperand,   // fewer operands than the program needs
  };
  Request request = Request::Run;
  Refusal refusal = Refusal::None;
  std::string_view argument;
  // The program's options as given, in order: name and value (empty for a flag).
  std::vector<std::pair<std::string_view, std::string_view>> options;
  std::vector<std::string_view> operands;
};

// Reads `arguments` (those after the program's name) from left to right: the first argument
// that cannot be taken refuses the whole line, --help or --version typed before it included.
// Otherwise --help wins over --version, and either over a missing operand.
ParsedCommandLine parseCommandLine(const CommandLineSyntax& syntax,
                                   std::span<const char* const> arguments);

// main's arguments after the program's name.
std::span<const char* const> argumentsAfterName(int argc, const char* const* argv);

}  // namespace billing::platform
