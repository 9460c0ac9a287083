/*
 * Checks how a command line is parsed and answered, and how the help text is wrapped to a width. A
 * program description supplies the texts and the syntax; answerCommandLine turns it and the
 * arguments into an exit status, the two output texts and the parsed operands. Later tests call
 * parseCommandLine directly with a syntax to look at options, values and refusals. The last test
 * feeds texts to fittedToColumns and compares the result character by character, line breaks
 * included.
 */
#include "messages/command_line_texts.h"
#include "messages/help_columns.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

using namespace billing;

namespace {

using billing::messages::answerCommandLine;
using billing::messages::ProgramDescription;

// With no syntax given, the program takes no operand and knows only --help and --version.
constexpr ProgramDescription kNoOperands{"mkfiles", "1.0", "mkfiles [--help | --version]",
                                         "Prépare le dossier.\n", "Codes de sortie : 0\n"};
// The syntax in the last braces has no options of its own, then the least and the most operands:
// none or one.
constexpr ProgramDescription kOneOperand{"prn2pdf", "1.0", "prn2pdf FICHIER", "", "", {{}, 0, 1}};
// The flag tells whether the option takes a value. With true, "--lignes 60" uses up the next
// argument; with false, "--une-page=oui" is refused as an unknown option.
constexpr platform::CommandLineOption kOptions[] = {{"--lignes", true}, {"--une-page", false}};
// The last text describes the program's own options. The help puts it ahead of the lines for
// --help and --version, so its columns have to line up with theirs.
constexpr ProgramDescription kWithOptions{"prn2pdf",
                                          "1.0",
                                          "prn2pdf [options] ENTRÉE",
                                          "",
                                          "",
                                          {kOptions, 1, 1},
                                          "  --lignes N  une page toutes les N lignes\n"};

// The blank lines between the blocks belong to the expected text. They stay even when a block is
// empty, as the help of kWithOptions shows with its two blank lines in a row.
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

// A status of nullopt means that the program should go on and do its work, and both texts are then
// empty. Otherwise the status is the one to exit with: 0 after help or version on standard output,
// 2 after a refusal on standard error.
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
    {"OptionsWithAndWithoutValues",
     kWithOptions,
     {"--lignes", "60", "--une-page", "a"},
     std::nullopt,
     "",
     ""},
    {"MissingValue",
     kWithOptions,
     {"a", "--lignes"},
     2,
     "",
     "prn2pdf : l'option « --lignes » attend une valeur\n"
     "Essayez « prn2pdf --help » pour en savoir plus.\n"},
    {"AFlagTakesNoValue",
     kWithOptions,
     {"--une-page=oui", "a"},
     2,
     "",
     "prn2pdf : option inconnue « --une-page=oui »\n"
     "Essayez « prn2pdf --help » pour en savoir plus.\n"},
    {"MissingOperand",
     kWithOptions,
     {"--une-page"},
     2,
     "",
     "prn2pdf : il manque un argument (prn2pdf [options] ENTRÉE)\n"
     "Essayez « prn2pdf --help » pour en savoir plus.\n"},
    {"HelpNeedsNoOperand",
     kWithOptions,
     {"--help"},
     0,
     "Utilisation : prn2pdf [options] ENTRÉE\n"
     "\n"
     "\n"
     "Options :\n"
     "  --lignes N  une page toutes les N lignes\n"
     "  --help      affiche cette aide et s'arrête\n"
     "  --version   affiche le nom et la version du programme et s'arrête\n"
     "\n",
     ""},
};

// Listings show a case by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandLine : public testing::TestWithParam<Case> {};

// The cases also fix which answer wins. An unknown option is refused even after --help, --help
// beats an earlier --version, and --help is answered although a required operand is missing.
TEST_P(CommandLine, AnswersAsDocumented) {
  const Case& c = GetParam();
  const messages::CommandLineAnswer answer = answerCommandLine(c.program, c.arguments);
  EXPECT_EQ(answer.exitStatus, c.status);
  EXPECT_EQ(answer.toStdout, c.out);
  EXPECT_EQ(answer.toStderr, c.err);
}

// The case names become part of the test names, so they must be unique and contain only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& test) { return test.param.name; });

TEST(CommandLineOperands, AreHandedToTheProgramInOrder) {
  // After "--" a leading dash no longer makes an option: without it, "-in.prn" would be taken for
  // an unknown one.
  const std::vector<const char*> arguments = {"--", "-in.prn"};
  const messages::CommandLineAnswer answer = answerCommandLine(kOneOperand, arguments);
  ASSERT_EQ(answer.parsed.operands.size(), 1u);
  EXPECT_EQ(answer.parsed.operands[0], "-in.prn");
}

// Both forms of a value, in the order typed.
TEST(CommandLineOptions, ComeWithTheirValuesInOrder) {
  // The last "-" follows an option that needs a value, so it becomes that value. Standing alone it
  // would be an operand.
  const std::vector<const char*> arguments = {"--lignes=50", "in.prn", "--une-page", "--lignes",
                                              "-"};
  const platform::ParsedCommandLine parsed =
      platform::parseCommandLine(kWithOptions.syntax, arguments);
  using Option = std::pair<std::string_view, std::string_view>;
  // A repeated option is kept twice instead of the later value replacing the earlier one, and a
  // flag carries an empty value.
  EXPECT_EQ(parsed.options,
            (std::vector<Option>{{"--lignes", "50"}, {"--une-page", ""}, {"--lignes", "-"}}));
  EXPECT_EQ(parsed.operands, std::vector<std::string_view>{"in.prn"});
}

// An optional value comes only after "=": alone, the option has none and the next argument stays
// an operand; "=" with nothing after it misses the value.
TEST(CommandLineOptions, AnOptionalValueComesOnlyAfterEquals) {
  // The second true makes the value optional, which changes how the next argument is read.
  static constexpr platform::CommandLineOption kPrinter[] = {{"--imprimer", true, true}};
  const platform::CommandLineSyntax kSyntax{kPrinter, 1, 2};
  using Option = std::pair<std::string_view, std::string_view>;
  const std::vector<const char*> alone = {"--imprimer", "lpt1.prn"};
  const platform::ParsedCommandLine parsedAlone = platform::parseCommandLine(kSyntax, alone);
  // The empty value stands for "none given"; lpt1.prn is left for the operands.
  EXPECT_EQ(parsedAlone.options, (std::vector<Option>{{"--imprimer", ""}}));
  EXPECT_EQ(parsedAlone.operands, std::vector<std::string_view>{"lpt1.prn"});
  const std::vector<const char*> named = {"lpt1.prn", "--imprimer=Bureau"};
  EXPECT_EQ(platform::parseCommandLine(kSyntax, named).options,
            (std::vector<Option>{{"--imprimer", "Bureau"}}));
  // Accepting an empty value here would make it look just like the option alone, which also yields
  // an empty value. Hence the refusal.
  const std::vector<const char*> empty = {"--imprimer=", "lpt1.prn"};
  const platform::ParsedCommandLine parsedEmpty = platform::parseCommandLine(kSyntax, empty);
  EXPECT_EQ(parsedEmpty.request, platform::ParsedCommandLine::Request::Refused);
  EXPECT_EQ(parsedEmpty.refusal, platform::ParsedCommandLine::Refusal::MissingValue);
}

}  // namespace

// The help filled to the terminal's width: each case a text, the width, and what is shown.
TEST(HelpColumns, BlocksTooWideAreFilledUnderTheirHangingIndent) {
  struct Case {
    const char* what;
    std::string_view text;
    // Widths count characters, not bytes. "  24 à 76   arrêt sur une erreur" is exactly 32
    // characters and fits in 32 columns, though its two accented letters make it 34 bytes in
    // UTF-8.
    std::size_t columns;
    std::string_view shown;
  };
  // A line may fill the width exactly: at 12 columns "un deux trois" (13) is broken before
  // "trois", while "trois quatre" (12) stays whole. In the usage case, "Utilisation : prog --a
  // [--b VALEUR]" takes 35 of 36 columns, so "[--c]" moves down and is indented by 19, the column
  // where "--a" starts.
  const Case cases[] = {
      {"a block that fits is kept as written, line breaks included",
       "Un court\ntexte.\n\n  -x  une option\n", 20, "Un court\ntexte.\n\n  -x  une option\n"},
      {"a paragraph is filled again at its margin, up to its blank line",
       "un deux trois quatre cinq\nsix\n\nsept\n", 12, "un deux\ntrois quatre\ncinq six\n\nsept\n"},
      {"a definition continues under its text, an accented term counted in characters",
       "  24 à 76   arrêt sur une erreur dont le message\n            est répété\n", 32,
       "  24 à 76   arrêt sur une erreur\n            dont le message est\n            répété\n"},
      {"no line starts with « : » or « » », none ends with « « »",
       "le mot « exemple » : suite\n", 17, "le mot\n« exemple » :\nsuite\n"},
      {"a usage form breaks outside its brackets, under its first option",
       "Utilisation : prog --a [--b VALEUR] [--c]\n", 36,
       "Utilisation : prog --a [--b VALEUR]\n                   [--c]\n"},
  };
  // The program name is passed along with the text; in the usage case the continuation starts just
  // after that name and its blank.
  for (const Case& c : cases)
    EXPECT_EQ(messages::fittedToColumns(c.text, "prog", c.columns), c.shown) << c.what;
}
