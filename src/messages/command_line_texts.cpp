/*
 * Turns the parsed command line into the texts and the exit status a program answers with.
 * answerCommandLine parses the arguments and picks the help, the version or the refusal, but
 * writes nothing; handleCommandLine is the layer above that does the writing. Neither ends the
 * process: a set status tells the caller to return it at once, an unset one to go on.
 */
#include "messages/command_line_texts.h"

#include <cstdio>

#include "messages/help_columns.h"
#include "platform/terminal/console.h"

namespace billing::messages {

namespace {

std::string quoted(std::string_view text) { return "« " + std::string(text) + " »"; }

}  // namespace

std::string helpText(const ProgramDescription& program) {
  const std::string text = "Utilisation : " + std::string(program.usage) + "\n\n" +
                           std::string(program.about) +
                           "\n"
                           "Options :\n" +
                           std::string(program.optionsHelp) +
                           "  --help      affiche cette aide et s'arrête\n"
                           "  --version   affiche le nom et la version du programme et s'arrête\n"
                           "\n" +
                           std::string(program.details);
  // The program's name goes along so that a usage form can be recognised and its continuation hung
  // under its first option.
  return fittedToColumns(text, program.name, static_cast<std::size_t>(platform::kColumns));
}

std::string versionText(const ProgramDescription& program) {
  return std::string(program.name) + " " + std::string(program.version) + "\n";
}

// For "mkfiles" refused over an unknown --x, the first line reads "mkfiles : option inconnue « --x
// »" and the second "Essayez « mkfiles --help » pour en savoir plus."
std::string refusalText(std::string_view program, std::string_view why) {
  return std::string(program) + " : " + std::string(why) + "\nEssayez " +
         quoted(std::string(program) + " --help") + " pour en savoir plus.\n";
}

std::string refusalReason(const ProgramDescription& program,
                          const platform::ParsedCommandLine& parsed) {
  using Refusal = platform::ParsedCommandLine::Refusal;
  switch (parsed.refusal) {
    case Refusal::None:
      return {};
    case Refusal::UnknownOption:
      return "option inconnue " + quoted(parsed.argument);
    case Refusal::MissingValue:
      return "l'option " + quoted(parsed.argument) + " attend une valeur";
    case Refusal::NoOperandTaken:
      return "ce programme ne prend aucun argument (" + quoted(parsed.argument) + " refusé)";
    case Refusal::OperandInExcess:
      return "argument en trop " + quoted(parsed.argument);
    // With a usage of one line, find gives npos and substr keeps the whole of it.
    case Refusal::MissingOperand:
      // The first form of a usage that shows several, one a line.
      return "il manque un argument (" +
             std::string(program.usage.substr(0, program.usage.find('\n'))) + ")";
  }
  return {};
}

CommandLineAnswer answerCommandLine(const ProgramDescription& program,
                                    std::span<const char* const> arguments) {
  CommandLineAnswer answer;
  answer.parsed = platform::parseCommandLine(program.syntax, arguments);
  using Request = platform::ParsedCommandLine::Request;
  switch (answer.parsed.request) {
    // The exit status stays unset, which is how the caller knows that it has work to do.
    case Request::Run:
      break;
    case Request::Help:
      answer.exitStatus = 0;
      answer.toStdout = helpText(program);
      break;
    case Request::Version:
      answer.exitStatus = 0;
      answer.toStdout = versionText(program);
      break;
    case Request::Refused:
      answer.exitStatus = kCommandLineRefused;
      answer.toStderr = refusalText(program.name, refusalReason(program, answer.parsed));
      break;
  }
  return answer;
}

CommandLineAnswer refusedAnswer(std::string_view program, std::string_view why) {
  CommandLineAnswer answer;
  answer.exitStatus = kCommandLineRefused;
  answer.toStderr = refusalText(program, why);
  return answer;
}

std::optional<int> handleCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv, platform::ParsedCommandLine* parsed) {
  CommandLineAnswer answer = answerCommandLine(program, platform::argumentsAfterName(argc, argv));
  // At most one of the two texts is filled, and writing the empty one outputs nothing.
  std::fputs(answer.toStdout.c_str(), stdout);
  std::fputs(answer.toStderr.c_str(), stderr);
  // stdout may be buffered; the flush puts the text out before the caller goes on, perhaps writing
  // to the descriptor directly.
  std::fflush(stdout);
  // Moved only after the texts are written; the status is a member of its own, so it can still be
  // returned.
  if (parsed) *parsed = std::move(answer.parsed);
  return answer.exitStatus;
}

}  // namespace billing::messages
