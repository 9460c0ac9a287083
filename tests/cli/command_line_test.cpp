// The built programs' command line: --help and --version answer and touch nothing; any other
// argument is refused with status 2 and a folder of filled data files stays byte for byte as it
// was (mkfiles, run without a check, would have emptied every file).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/process_run.h"
#include "support/temp_dir.h"

namespace {

// Every file of the current directory and its bytes.
std::map<std::string, std::string> folderContents(const testsupport::TempDir& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    contents[entry.path().filename()] = dir.read(entry.path().filename());
  return contents;
}

void fillDataFiles(const testsupport::TempDir& dir) {
  dir.write("coul.dat", " 3 \r\n");
  dir.write("ent.dat", "Martin & Fils\r\n12 rue des Lilas\r\n");
  for (const char* name : {"fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat"})
    dir.write(name, "F-0042\r\n 12.5 \r\n");
  dir.write("emp.dat", "Durand\r\n1 85 12 75 123 456 78\r\n");
  dir.write("pay.dat", " 151.67 \r\n");
  dir.write("charg.dat", "");
}

struct Program {
  const char* name;
  const char* path;
};
const Program kPrograms[] = {{"billing", BILLING_PROGRAM}, {"mkfiles", MKFILES_PROGRAM}};

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  int status;
};
const Case kCases[] = {
    {"Help", {"--help"}, 0},
    {"Version", {"--version"}, 0},
    {"UnknownOption", {"-x"}, 2},
    {"Operand", {"foo"}, 2},
    {"HelpWithAnUnknownOption", {"--help", "--force"}, 2},
};

// Listings show a case by its name.
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ProgramCommandLine : public testing::TestWithParam<std::tuple<Program, Case>> {};

TEST_P(ProgramCommandLine, AnswersWithoutTouchingTheFolder) {
  const auto& [program, c] = GetParam();
  testsupport::TempDir dir;
  fillDataFiles(dir);
  const auto before = folderContents(dir);

  const testsupport::ProcessResult run = testsupport::runProcess(program.path, c.arguments);

  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(folderContents(dir), before);
  const std::string name = program.name;
  if (c.name == std::string("Help")) {
    EXPECT_EQ(run.output.rfind("Utilisation : " + name + " [--help | --version", 0), 0u)
        << run.output;
    EXPECT_NE(run.output.find("Codes de sortie :"), std::string::npos);
    EXPECT_EQ(run.errors, "");
  } else if (c.name == std::string("Version")) {
    EXPECT_EQ(run.output, name + " " + PROGRAM_VERSION + "\n");
    EXPECT_EQ(run.errors, "");
  } else {
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find(c.arguments.back()), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Essayez « " + name + " --help »"), std::string::npos);
  }
}

// billing that cannot work here says why and leaves the folder as it found it, its lock file
// included: a limit set too low, or no terminal (its standard streams are pipes here).
TEST(BillingRefusal, NamesTheCauseBeforeTouchingTheFolder) {
  const std::pair<const char*, const char*> cases[] = {
    {"ulimit -S -n 12; exec \"$0\"", "fichiers ouverts"},
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own reservations exceed any such limit
    {"ulimit -S -v 5000; exec \"$0\"", "mémoire insuffisante"},
#endif
    {"exec \"$0\"", "doivent être un terminal"},
    {"exec \"$0\" --", "doivent être un terminal"},
  };
  for (const auto& [command, cause] : cases) {
    testsupport::TempDir dir;
    fillDataFiles(dir);
    const auto before = folderContents(dir);
    const testsupport::ProcessResult run =
        testsupport::runProcess("/bin/sh", {"-c", command, BILLING_PROGRAM});
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_NE(run.errors.find(cause), std::string::npos) << command << ": " << run.errors;
    EXPECT_EQ(folderContents(dir), before) << command;
  }
}

// --help is read in the same 80-column terminal as the screens: no line of any program's help
// is wider (counted in characters, the help being UTF-8).
TEST(ProgramHelp, EveryLineFitsEightyColumns) {
  const Program programs[] = {{"billing", BILLING_PROGRAM},  {"mkfiles", MKFILES_PROGRAM},
                              {"prn2pdf", PRN2PDF_PROGRAM},  {"facturx", FACTURX_PROGRAM},
                              {"billing-print", PRINT_PROGRAM}, {"billing-backup", BACKUP_PROGRAM}};
  for (const Program& program : programs) {
    const testsupport::ProcessResult run = testsupport::runProcess(program.path, {"--help"});
    ASSERT_EQ(run.status, 0) << program.name;
    ASSERT_NE(run.output.find("Codes de sortie :"), std::string::npos) << program.name;
    std::size_t start = 0;
    while (start < run.output.size()) {
      std::size_t end = run.output.find('\n', start);
      if (end == std::string::npos) end = run.output.size();
      const std::string line = run.output.substr(start, end - start);
      // Characters, not bytes: a UTF-8 continuation byte starts no character.
      const auto characters = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      });
      EXPECT_LE(characters, 80) << program.name << " : « " << line << " »";
      start = end + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramCommandLine,
                         testing::Combine(testing::ValuesIn(kPrograms), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<std::tuple<Program, Case>>& test) {
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  std::get<1>(test.param).name;
                         });

}  // namespace
