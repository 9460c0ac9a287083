/*
 * Checks the answer to a command line before a program does its work: let it run, print help or
 * version, or refuse. Each case gives answerCommandLine a program description and arguments, then
 * compares the exit status and the full text for each output stream. A last test looks at the
 * operands handed on to the program.
 */
#include "platform/processes/command_line.h"

#include <gtest/gtest.h>

#include <vector>

using namespace billing;

namespace {

using billing::platform::answerCommandLine;
using billing::platform::ProgramDescription;

constexpr ProgramDescription kNoOperands{"mkfiles", "1.0", "mkfiles [--help | --version]",
                                         "Prépare le dossier.\n", "Codes de sortie : 0\n"};
// The final 1 is the number of operands accepted; kNoOperands leaves it out and accepts none.
constexpr ProgramDescription kOneOperand{"prn2pdf", "1.0", "prn2pdf FICHIER", "", "", 1};

// The usage line, description, options and exit codes are separated by blank lines. The
// description and the exit codes bring their own line ends.
constexpr const char* kMkfilesHelp =
    "Utilisation : mkfiles [--help | --version]\n"
    "\n"
    "Prépare le dossier.\n"
    "\n"
    "Options :\n"
    "  --help      affiche cette aide et s'arrête\n"
    "  --version   affiche le nom et la version du programme et s'arrête\n"
    "\n"
    "Codes de sortie : 0\n";

// The arguments do not include the program name. An empty status means that the program should go
// on and run; 0 means that help or version was the whole answer, and 2 is a refusal.
struct Case {
  const char* name;
  ProgramDescription program;
  std::vector<const char*> arguments;
  std::optional<int> status;
  const char* out;
  const char* err;
};

// The texts are whole: a refusal names the argument and points at --help.
const Case kCases[] = {
    {"NoArgumentRuns", kNoOperands, {}, std::nullopt, "", ""},
    {"Help", kNoOperands, {"--help"}, 0, kMkfilesHelp, ""},
    {"Version", kNoOperands, {"--version"}, 0, "mkfiles 1.0\n", ""},
    {"HelpWinsOverVersion", kNoOperands, {"--version", "--help"}, 0, kMkfilesHelp, ""},
    {"UnknownOption",
     kNoOperands,
     {"-x"},
     2,
     "",
     "mkfiles : option inconnue « -x »\nEssayez « mkfiles --help » pour en savoir plus.\n"},
    {"UnknownOptionBeatsHelp",
     kNoOperands,
     {"--help", "--hlep"},
     2,
     "",
     "mkfiles : option inconnue « --hlep »\nEssayez « mkfiles --help » pour en savoir plus.\n"},
    {"OperandRefused",
     kNoOperands,
     {"foo"},
     2,
     "",
     "mkfiles : ce programme ne prend aucun argument (« foo » refusé)\n"
     "Essayez « mkfiles --help » pour en savoir plus.\n"},
    {"LoneDashIsAnOperand",
     kNoOperands,
     {"-"},
     2,
     "",
     "mkfiles : ce programme ne prend aucun argument (« - » refusé)\n"
     "Essayez « mkfiles --help » pour en savoir plus.\n"},
    {"OperandTaken", kOneOperand, {"lpt1.prn"}, std::nullopt, "", ""},
    {"DashDashEndsOptions", kOneOperand, {"--", "--help"}, std::nullopt, "", ""},
    {"OperandInExcess",
     kOneOperand,
     {"a", "b"},
     2,
     "",
     "prn2pdf : argument en trop « b »\nEssayez « prn2pdf --help » pour en savoir plus.\n"},
};

// Listings show a case by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandLine : public testing::TestWithParam<Case> {};

// The order of arguments does not decide the answer: an unknown option wins even after --help, and
// --help wins even after --version. So no answer can be settled before all the options have been
// looked at.
TEST_P(CommandLine, AnswersAsDocumented) {
  const Case& c = GetParam();
  const platform::CommandLineAnswer answer = answerCommandLine(c.program, c.arguments);
  EXPECT_EQ(answer.exitStatus, c.status);
  EXPECT_EQ(answer.toStdout, c.out);
  EXPECT_EQ(answer.toStderr, c.err);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& test) { return test.param.name; });

// After "--" an argument with a leading dash is an operand, and "--" itself is not handed on.
TEST(CommandLineOperands, AreHandedToTheProgramInOrder) {
  const std::vector<const char*> arguments = {"--", "-in.prn"};
  const platform::CommandLineAnswer answer = answerCommandLine(kOneOperand, arguments);
  // Stops the test here if the list is empty, before its first element is read.
  ASSERT_EQ(answer.operands.size(), 1u);
  EXPECT_EQ(answer.operands[0], "-in.prn");
}

}  // namespace
