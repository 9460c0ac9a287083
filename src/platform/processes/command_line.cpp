#include "platform/processes/command_line.h"

#include <cstdio>

namespace billing::platform {

namespace {

CommandLineAnswer refused(const ProgramDescription& program, const std::string& why) {
  CommandLineAnswer answer;
  answer.exitStatus = kCommandLineRefused;
  answer.toStderr = std::string(program.name) + " : " + why + "\nEssayez « " +
                    std::string(program.name) + " --help » pour en savoir plus.\n";
  return answer;
}

}  // namespace

std::string helpText(const ProgramDescription& program) {
  return "Utilisation : " + std::string(program.usage) + "\n\n" + std::string(program.about) +
         "\n"
         "Options :\n"
         "  --help      affiche cette aide et s'arrête\n"
         "  --version   affiche le nom et la version du programme et s'arrête\n"
         "\n" +
         std::string(program.details);
}

CommandLineAnswer answerCommandLine(const ProgramDescription& program,
                                    std::span<const char* const> arguments) {
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  CommandLineAnswer answer;
  for (const char* argument : arguments) {
    const std::string_view text(argument);
    if (!optionsEnded && text == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && text == "--help") {
      help = true;
    } else if (!optionsEnded && text == "--version") {
      version = true;
    } else if (!optionsEnded && text.size() > 1 && text.front() == '-') {
      return refused(program, "option inconnue « " + std::string(text) + " »");
    } else if (answer.operands.size() < program.maxOperands) {
      answer.operands.push_back(text);
    } else if (program.maxOperands == 0) {
      return refused(program,
                     "ce programme ne prend aucun argument (« " + std::string(text) + " » refusé)");
    } else {
      return refused(program, "argument en trop « " + std::string(text) + " »");
    }
  }
  if (help) {
    answer.exitStatus = 0;
    answer.toStdout = helpText(program);
  } else if (version) {
    answer.exitStatus = 0;
    answer.toStdout = std::string(program.name) + " " + std::string(program.version) + "\n";
  }
  return answer;
}

std::optional<int> handleCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv,
                                     std::vector<std::string_view>* operands) {
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 0 ? static_cast<std::size_t>(argc - 1) : 0);
  CommandLineAnswer answer = answerCommandLine(program, arguments);
  std::fputs(answer.toStdout.c_str(), stdout);
  std::fputs(answer.toStderr.c_str(), stderr);
  std::fflush(stdout);
  if (operands) *operands = std::move(answer.operands);
  return answer.exitStatus;
}

}  // namespace billing::platform
