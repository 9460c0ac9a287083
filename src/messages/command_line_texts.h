// What every program answers on its command line, in one layout: --help's text
// ("Utilisation : ..."), --version's, and a refusal (status 2) that names the argument and
// points at --help. The parsing itself is the platform's (platform/processes/command_line.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/processes/command_line.h"

namespace billing::messages {

inline constexpr int kCommandLineRefused = 2;

// What --help and --version say, UTF-8. The help is "Utilisation : <usage>", the paragraph
// `about`, "Options :" with the program's own `optionsHelp` lines and the two options every
// program shares, then `details` (files, exit statuses).
struct ProgramDescription {
  std::string_view name;     // as typed in the shell: "mkfiles"
  std::string_view version;  // "1.0"
  // "mkfiles [--help | --version]"; further forms on lines of their own, indented under the
  // first one.
  std::string_view usage;
  std::string_view about;    // lines ending in a newline
  std::string_view details;  // lines ending in a newline
  platform::CommandLineSyntax syntax = {};
  std::string_view optionsHelp = {};  // lines ending in a newline
};

std::string helpText(const ProgramDescription& program);
std::string versionText(const ProgramDescription& program);

// The refusal's two lines: "<name> : <why>", then where to find the help.
std::string refusalText(std::string_view program, std::string_view why);
// Why the parsed line is refused (UTF-8), for refusalText.
std::string refusalReason(const ProgramDescription& program,
                          const platform::ParsedCommandLine& parsed);

struct CommandLineAnswer {
  std::optional<int> exitStatus;  // set: end at once with this status, after writing the texts
  std::string toStdout;
  std::string toStderr;
  platform::ParsedCommandLine parsed;  // what the program is to work on, when it runs
};

// What the parser's reading asks of the program: the help, the version or the refusal, with
// its exit status; or, with no exit status, `parsed` for the program to work on.
CommandLineAnswer answerCommandLine(const ProgramDescription& program,
                                    std::span<const char* const> arguments);
// A line the program refuses itself, once parsed (two options that exclude each other...).
CommandLineAnswer refusedAnswer(std::string_view program, std::string_view why);

// answerCommandLine on main's arguments, writing its texts: the exit status when the program is
// to end at once, otherwise nothing (and `parsed`, when given, receives the options and the
// operands).
std::optional<int> handleCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv,
                                     platform::ParsedCommandLine* parsed = nullptr);

}  // namespace billing::messages
