// The built mkfiles program run as a separate process, its output a pipe (not a terminal).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"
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

// A save cut short after its record was complete, then mkfiles: the next start finishes nothing,
// and the files stay empty. A record that names another folder's file is left where it is.
TEST(MkfilesProcess, DropsASaveCutShortSoTheNextStartShowsEmptyFiles) {
  testsupport::TempDir dir;
  std::vector<billing::platform::CommitEntry> entries;
  for (const char* target : {"fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat"}) {
    entries.push_back({std::string(billing::platform::kTemporaryPrefix) + target + "-1-1", target});
    dir.write(entries.back().temporary, "NOUVEAU CLIENT\r\n");
    dir.write(target, "ANCIEN CLIENT\r\n");
  }
  dir.write(".commit-save-1-2", billing::platform::commitRecordText(entries));
  const std::vector<billing::platform::CommitEntry> foreign = {{"../x", "../y"}};
  dir.write(".commit-save-1-3", billing::platform::commitRecordText(foreign));
  const testsupport::ProcessResult run = runMkfiles();
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.errors.find("laissés en place"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(".commit-save-1-3"), std::string::npos) << run.errors;
  EXPECT_TRUE(dir.exists(".commit-save-1-3"));
  EXPECT_FALSE(dir.exists(".commit-save-1-2"));
  billing::platform::recoverInterruptedSaves(true);  // the next start
  for (const auto& entry : entries) {
    EXPECT_EQ(std::filesystem::file_size(entry.target), 0u) << entry.target;
    EXPECT_FALSE(dir.exists(entry.temporary));
  }
}

}  // namespace
