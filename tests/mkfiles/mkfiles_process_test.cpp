// The built mkfiles program run as a separate process, its output a pipe (not a terminal).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process_run.h"
#include "support/temp_dir.h"

namespace {

// Runs the program in the current directory, with no argument.
testsupport::ProcessResult runMkfiles() { return testsupport::runProcess(MKFILES_PROGRAM, {}); }

TEST(MkfilesProcess, WritesItsTextsAsPlainLinesAndSucceeds) {
  testsupport::TempDir dir;
  dir.write("pay.dat", "35\r\n");
  testsupport::ProcessResult run = runMkfiles();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            "CREATION DES FICHIERS GESTION PERIPHERIQUES\n"
            "fichier 1\nfichier 2\nfichier 3\nfichier 4\nfichier 5\n"
            "fichier 6\nfichier 7\nfichier 8\nfichier 9\n"
            " FICHIERS data CREES ! \n");
  EXPECT_EQ(dir.read("coul.dat"), " 6 \r\n");
  EXPECT_EQ(std::filesystem::file_size("pay.dat"), 0u);
}

TEST(MkfilesProcess, FailureEndsWithTheErrorNumberAsStatus) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("fac2.dat");
  dir.write("emp.dat", "Martin\r\n");
  testsupport::ProcessResult run = runMkfiles();
  EXPECT_EQ(run.status, 70);
  EXPECT_EQ(run.output,
            "CREATION DES FICHIERS GESTION PERIPHERIQUES\n"
            "fichier 1\nfichier 2\nfichier 3\n"
            "\nErreur 70  au cpt-pgm : 4 \n");
  EXPECT_TRUE(dir.exists("fac1.dat"));
  EXPECT_FALSE(dir.exists("fac3.dat"));
  EXPECT_EQ(dir.read("emp.dat"), "Martin\r\n");
}

}  // namespace
