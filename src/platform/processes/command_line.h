// The command line as every program of the system answers it: --help and --version print their
// text and end the run with status 0; any other option, or an operand the program does not take,
// is refused with a French message and status 2. Nothing else is touched before the answer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace billing::platform {

// What --help and --version say, UTF-8. The help is "Utilisation : <usage>", the paragraph
// `about`, the options every program shares, then `details` (files, exit statuses).
struct ProgramDescription {
  std::string_view name;     // as typed in the shell: "mkfiles"
  std::string_view version;  // "1.0"
  std::string_view usage;    // "mkfiles [--help | --version]"
  std::string_view about;    // lines ending in a newline
  std::string_view details;  // lines ending in a newline
  std::size_t maxOperands = 0;
};

// The whole --help text.
std::string helpText(const ProgramDescription& program);

inline constexpr int kCommandLineRefused = 2;

struct CommandLineAnswer {
  std::optional<int> exitStatus;  // set: end at once with this status, after writing the texts
  std::string toStdout;
  std::string toStderr;
  std::vector<std::string_view> operands;  // what the program is to work on, when it runs
};

// `arguments` are those after the program's name. "--" ends the options.
CommandLineAnswer answerCommandLine(const ProgramDescription& program,
                                    std::span<const char* const> arguments);

// answerCommandLine on main's arguments, writing its texts: the exit status when the program is
// to end at once, otherwise nothing (and `operands`, when given, receives the operands).
std::optional<int> handleCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv,
                                     std::vector<std::string_view>* operands = nullptr);

}  // namespace billing::platform
