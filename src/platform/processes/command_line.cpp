/*
 * Sorts a program's arguments into options and operands in one pass, against the syntax the caller
 * supplies. The first argument that does not fit ends the pass with a refusal, while a request for
 * help or the version is only remembered and settled after the last argument. The result holds
 * views into the argument strings, not copies, so those strings must outlive it.
 */
#include "platform/processes/command_line.h"

#include <algorithm>

namespace billing::platform {

namespace {

using Refusal = ParsedCommandLine::Refusal;

// Starts from a fresh result, so options and operands gathered before the refusal are dropped.
ParsedCommandLine refused(Refusal why, std::string_view argument) {
  ParsedCommandLine parsed;
  parsed.request = ParsedCommandLine::Request::Refused;
  parsed.refusal = why;
  parsed.argument = argument;
  return parsed;
}

const CommandLineOption* optionNamed(const CommandLineSyntax& syntax, std::string_view name) {
  const auto found = std::find_if(syntax.options.begin(), syntax.options.end(),
                                  [&](const CommandLineOption& o) { return o.name == name; });
  return found == syntax.options.end() ? nullptr : &*found;
}

}  // namespace

ParsedCommandLine parseCommandLine(const CommandLineSyntax& syntax,
                                   std::span<const char* const> arguments) {
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  ParsedCommandLine parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view text(arguments[i]);
    if (!optionsEnded && text == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && text == "--help") {
      help = true;
    } else if (!optionsEnded && text == "--version") {
      version = true;
    } else if (!optionsEnded && text.size() > 1 && text.front() == '-') {
      // For "--lignes=5", `equals` is 8, the name "--lignes" and the value "5". Without '=',
      // `equals` is npos and substr keeps the whole text.
      const std::size_t equals = text.find('=');
      const std::string_view name = text.substr(0, equals);
      const CommandLineOption* option =
          text.starts_with("--") ? optionNamed(syntax, name) : nullptr;
      // A flag typed with '=' is refused even when nothing follows the sign.
      if (option == nullptr || (!option->takesValue && equals != std::string_view::npos))
        return refused(Refusal::UnknownOption, text);
      std::string_view value;
      if (equals != std::string_view::npos) {
        value = text.substr(equals + 1);
      } else if (option->takesValue) {
        if (i + 1 == arguments.size()) return refused(Refusal::MissingValue, name);
        // The next argument is taken whatever it looks like, so "--" or "--help" here is a value.
        value = arguments[++i];
      }
      parsed.options.emplace_back(name, value);
    } else if (parsed.operands.size() < syntax.maxOperands) {
      parsed.operands.push_back(text);
    } else {
      return refused(syntax.maxOperands == 0 ? Refusal::NoOperandTaken : Refusal::OperandInExcess,
                     text);
    }
  }
  if (help) {
    parsed.request = ParsedCommandLine::Request::Help;
  } else if (version) {
    parsed.request = ParsedCommandLine::Request::Version;
  } else if (parsed.operands.size() < syntax.minOperands) {
    return refused(Refusal::MissingOperand, {});
  }
  return parsed;
}

std::span<const char* const> argumentsAfterName(int argc, const char* const* argv) {
  // Without this test, an argc of 0 would turn argc - 1 into a huge size.
  if (argc <= 0) return {};
  return {argv + 1, static_cast<std::size_t>(argc - 1)};
}

}  // namespace billing::platform
