// Start-up recovery of saves cut short: a complete commit record is finished, an incomplete one
// discarded with its temporary files, and what a running process left is not touched.
#include "platform/files/save_commit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file_store.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::CommitEntry;
using testsupport::TempDir;

// A process id that runs no process: a child that has ended and been waited for.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::string temporaryOf(const std::string& target, pid_t owner, int number) {
  return std::string(platform::kTemporaryPrefix) + target + "-" + std::to_string(owner) + "-" +
         std::to_string(number);
}

std::string recordOf(pid_t owner) {
  return std::string(platform::kCommitPrefix) + std::to_string(owner) + "-9";
}

// Four files saved by an ended process: fac1 and fac2 already renamed, fac3 and fac4 waiting.
std::vector<CommitEntry> halfRenamedInvoice(TempDir& dir, pid_t owner) {
  std::vector<CommitEntry> entries;
  for (int i = 1; i <= 4; ++i) {
    const std::string target = "fac" + std::to_string(i) + ".dat";
    entries.push_back({temporaryOf(target, owner, i), target});
    dir.write(target, i <= 2 ? "new\r\n" : "old\r\n");
    if (i > 2) dir.write(entries.back().temporary, "new\r\n");
  }
  return entries;
}

TEST(SaveCommit, ACompleteRecordIsFinished) {
  TempDir dir;
  const pid_t owner = endedProcess();
  const auto entries = halfRenamedInvoice(dir, owner);
  dir.write(recordOf(owner), platform::commitRecordText(entries));
  platform::recoverInterruptedSaves();
  for (const CommitEntry& entry : entries) {
    EXPECT_EQ(dir.read(entry.target), "new\r\n") << entry.target;
    EXPECT_FALSE(dir.exists(entry.temporary));
  }
  EXPECT_FALSE(dir.exists(recordOf(owner)));
}

TEST(SaveCommit, ARecordCutShortIsDiscardedWithItsTemporaries) {
  TempDir dir;
  const pid_t owner = endedProcess();
  std::vector<CommitEntry> entries;
  for (int i = 1; i <= 4; ++i) {
    const std::string target = "fac" + std::to_string(i) + ".dat";
    entries.push_back({temporaryOf(target, owner, i), target});
    dir.write(target, "old\r\n");
    dir.write(entries.back().temporary, "new\r\n");
  }
  const std::string text = platform::commitRecordText(entries);
  for (std::size_t cut : {std::size_t{0}, std::size_t{5}, text.size() / 2, text.size() - 1}) {
    dir.write(recordOf(owner), text.substr(0, cut));
    EXPECT_FALSE(platform::parseCommitRecord(text.substr(0, cut)).complete) << cut;
  }
  EXPECT_TRUE(platform::parseCommitRecord(text).complete);
  EXPECT_EQ(platform::parseCommitRecord(text).entries.size(), 4u);
  platform::recoverInterruptedSaves();
  for (const CommitEntry& entry : entries) {
    EXPECT_EQ(dir.read(entry.target), "old\r\n") << entry.target;
    EXPECT_FALSE(dir.exists(entry.temporary));
  }
  EXPECT_FALSE(dir.exists(recordOf(owner)));
}

// Another program working in this folder keeps its save in progress; what ended processes left
// goes, and so do names that tell no process.
TEST(SaveCommit, TheFilesOfARunningProcessAreLeftAlone) {
  TempDir dir;
  const pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  const pid_t ended = endedProcess();
  const auto entries = halfRenamedInvoice(dir, running);
  dir.write(recordOf(running), platform::commitRecordText(entries));
  dir.write(temporaryOf("ent.dat", ended, 0), "half a save");
  dir.write(std::string(platform::kTemporaryPrefix) + "ent.dat", "no owner");
  dir.write("tmp-save-lookalike", "kept");
  platform::recoverInterruptedSaves();
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);

  EXPECT_TRUE(dir.exists(recordOf(running)));
  for (const CommitEntry& entry : entries) {
    if (entry.target == "fac3.dat" || entry.target == "fac4.dat") {
      EXPECT_TRUE(dir.exists(entry.temporary)) << entry.temporary;
    }
  }
  EXPECT_EQ(dir.read("fac3.dat"), "old\r\n");
  EXPECT_FALSE(dir.exists(temporaryOf("ent.dat", ended, 0)));
  EXPECT_FALSE(dir.exists(std::string(platform::kTemporaryPrefix) + "ent.dat"));
  EXPECT_TRUE(dir.exists("tmp-save-lookalike"));
}

// The PDF folder's leftovers go when that folder is named, and only then.
TEST(SaveCommit, AFoldersLeftoversGoWhenItIsNamed) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() + "/impressions");
  const std::string leftover = "impressions/" + temporaryOf("facture.pdf", endedProcess(), 0);
  dir.write(leftover, "half a PDF");
  platform::recoverInterruptedSaves();
  EXPECT_TRUE(dir.exists(leftover));
  platform::recoverInterruptedSaves("impressions");
  EXPECT_FALSE(dir.exists(leftover));
}

TEST(SaveCommit, TheOwnerIsReadFromTheEndOfTheName) {
  EXPECT_EQ(platform::ownerOfSaveFile(".tmp-save-fac1.dat-4321-7"), 4321);
  EXPECT_EQ(platform::ownerOfSaveFile(".commit-save-12-0"), 12);
  EXPECT_EQ(platform::ownerOfSaveFile(".tmp-save-ent.dat"), 0);
  EXPECT_EQ(platform::ownerOfSaveFile(".tmp-save-ent.dat-x-1"), 0);
}

}  // namespace
