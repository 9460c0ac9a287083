// Start-up recovery of saves cut short: a complete commit record is finished, an incomplete one
// discarded with its temporary files; with the folder lock held whatever process made them,
// without it only those of ended processes. A record is followed only for this folder's own
// files: anything else is left in place, untouched, and named.
#include "platform/files/save_commit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/file_store.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::CommitEntry;
using billing::platform::PendingSaves;
using testsupport::TempDir;

// A process id that runs no process: a child that has ended and been waited for.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A child that runs until `stop`: a live process, or once ended and not yet waited for, a zombie.
struct Child {
  pid_t pid = ::fork();
  Child() {
    if (pid == 0) {
      ::pause();
      ::_exit(0);
    }
  }
  void end() { ::kill(pid, SIGKILL); }
  ~Child() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

std::string temporaryOf(const std::string& target, pid_t owner, int number) {
  return std::string(platform::kTemporaryPrefix) + target + "-" + std::to_string(owner) + "-" +
         std::to_string(number);
}

std::string recordOf(pid_t owner) {
  return std::string(platform::kCommitPrefix) + std::to_string(owner) + "-9";
}

// Four files saved by `owner`: fac1 and fac2 already renamed, fac3 and fac4 waiting; the record
// complete.
std::vector<CommitEntry> halfRenamedInvoice(const TempDir& dir, pid_t owner) {
  std::vector<CommitEntry> entries;
  for (int i = 1; i <= 4; ++i) {
    const std::string target = "fac" + std::to_string(i) + ".dat";
    entries.push_back({temporaryOf(target, owner, i), target});
    dir.write(target, i <= 2 ? "new\r\n" : "old\r\n");
    if (i > 2) dir.write(entries.back().temporary, "new\r\n");
  }
  dir.write(recordOf(owner), platform::commitRecordText(entries));
  return entries;
}

void expectInvoice(const TempDir& dir, const std::vector<CommitEntry>& entries,
                   const std::string& bytes, const std::string& what) {
  for (const CommitEntry& entry : entries) {
    EXPECT_EQ(dir.read(entry.target), bytes) << what << ": " << entry.target;
    EXPECT_FALSE(dir.exists(entry.temporary)) << what;
  }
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
  EXPECT_EQ(platform::recoverInterruptedSaves(true), std::vector<std::string>{});
  expectInvoice(dir, entries, "old\r\n", "cut short");
  EXPECT_FALSE(dir.exists(recordOf(owner)));
}

// With the lock held no save of the folder can be running: a complete record is finished
// whatever its process id says, that of a process now running something else (after a reboot),
// a killed program not yet reaped, or one long gone.
TEST(SaveCommit, UnderTheLockEveryCompleteRecordIsFinishedWhateverItsProcess) {
  Child live, zombie;
  zombie.end();
  const std::pair<const char*, pid_t> owners[] = {
      {"live process", live.pid}, {"zombie", zombie.pid}, {"ended", endedProcess()}};
  for (const auto& [what, owner] : owners) {
    TempDir dir;
    const auto entries = halfRenamedInvoice(dir, owner);
    dir.write(temporaryOf("ent.dat", owner, 0), "half a save");
    EXPECT_EQ(platform::recoverInterruptedSaves(true), std::vector<std::string>{}) << what;
    expectInvoice(dir, entries, "new\r\n", what);
    EXPECT_FALSE(dir.exists(recordOf(owner))) << what;
    EXPECT_FALSE(dir.exists(temporaryOf("ent.dat", owner, 0))) << what;
  }
}

// mkfiles empties the folder: a complete record is dropped, never finished over the new files.
TEST(SaveCommit, DroppingLeavesTheOldFilesOfEvenACompleteRecord) {
  TempDir dir;
  const pid_t owner = endedProcess();
  const auto entries = halfRenamedInvoice(dir, owner);
  EXPECT_EQ(platform::recoverInterruptedSaves(true, PendingSaves::Drop),
            std::vector<std::string>{});
  EXPECT_EQ(dir.read("fac3.dat"), "old\r\n");
  for (const CommitEntry& entry : entries) EXPECT_FALSE(dir.exists(entry.temporary));
  EXPECT_FALSE(dir.exists(recordOf(owner)));
}

// Without the lock (it could not be taken), the files of a process that still runs are left to
// it; what ended processes left goes.
TEST(SaveCommit, WithoutTheLockTheFilesOfARunningProcessAreLeftAlone) {
  TempDir dir;
  Child running;
  const pid_t ended = endedProcess();
  const auto entries = halfRenamedInvoice(dir, running.pid);
  dir.write(temporaryOf("ent.dat", ended, 0), "half a save");
  platform::recoverInterruptedSaves(false);
  EXPECT_TRUE(dir.exists(recordOf(running.pid)));
  EXPECT_TRUE(dir.exists(entries[2].temporary));
  EXPECT_EQ(dir.read("fac3.dat"), "old\r\n");
  EXPECT_FALSE(dir.exists(temporaryOf("ent.dat", ended, 0)));
}

// Records and temporaries no save of this folder writes, planted in the working folder "work":
// nothing outside it changes, nothing planted is followed or removed, and each is named.
struct HostileCase {
  const char* what;
  std::function<void(const TempDir&)> plant;  // in the working folder, the test's own in ".."
  const char* named;                          // what the recovery names as left in place
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }
};

const std::string kRecord = recordOf(4242);
const std::string kTemporary = temporaryOf("fac1.dat", 4242, 1);
const std::string kLinkTemporary = temporaryOf("fac2.dat", 4242, 2);

void plantRecord(const TempDir& dir, const std::string& temporary, const std::string& target) {
  const std::vector<CommitEntry> entries = {{temporary, target}};
  dir.write("work/" + kRecord, platform::commitRecordText(entries));
}

class HostileRecordTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRecordTest, NothingOutsideChangesAndNothingPlantedIsFollowed) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/work/impressions");
  std::filesystem::create_directory(dir.path() + "/victim");
  dir.write("victim/a.txt", "victim a");
  dir.write("victim/b.txt", "victim b");
  dir.write("work/fac1.dat", "old\r\n");
  dir.write("work/" + kTemporary, "new\r\n");
  GetParam().plant(dir);
  std::filesystem::current_path(dir.path() + "/work");
  std::vector<std::string> left = platform::recoverInterruptedSaves(true);
  for (std::string& name : platform::removeLeftoverTemporaries("impressions", true))
    left.push_back(name);
  std::filesystem::current_path(dir.path());

  EXPECT_EQ(dir.read("victim/a.txt"), "victim a");
  EXPECT_EQ(dir.read("victim/b.txt"), "victim b");
  EXPECT_EQ(dir.read("work/fac1.dat"), "old\r\n");
  EXPECT_NE(std::find(left.begin(), left.end(), GetParam().named), left.end())
      << "not named: " << GetParam().named;
  EXPECT_TRUE(std::filesystem::exists(
      std::filesystem::symlink_status(dir.path() + "/work/" + GetParam().named)))
      << "removed";
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::symlink_status(dir.path() + "/work/fac2.dat")));
}

INSTANTIATE_TEST_SUITE_P(
    Plants, HostileRecordTest,
    ::testing::Values(
        HostileCase{
            "absolute_target",
            [](const TempDir& d) { plantRecord(d, kTemporary, d.path() + "/victim/b.txt"); },
            kRecord.c_str()},
        HostileCase{"target_in_the_parent_folder",
                    [](const TempDir& d) { plantRecord(d, kTemporary, "../victim/b.txt"); },
                    kRecord.c_str()},
        HostileCase{"target_not_a_data_file",
                    [](const TempDir& d) {
                      d.write("work/notes.txt", "old\r\n");
                      plantRecord(d, temporaryOf("notes.txt", 4242, 1), "notes.txt");
                    },
                    kRecord.c_str()},
        HostileCase{"temporary_in_another_folder",
                    [](const TempDir& d) { plantRecord(d, "../victim/a.txt", "fac1.dat"); },
                    kRecord.c_str()},
        HostileCase{
            "temporary_of_another_file",
            [](const TempDir& d) { plantRecord(d, temporaryOf("ent.dat", 4242, 1), "fac1.dat"); },
            kRecord.c_str()},
        HostileCase{"temporary_that_is_a_link",
                    [](const TempDir& d) {
                      const std::string link = d.path() + "/work/" + kLinkTemporary;
                      ::symlink("../victim/a.txt", link.c_str());
                      plantRecord(d, kLinkTemporary, "fac2.dat");
                    },
                    kLinkTemporary.c_str()},
        HostileCase{"record_that_is_a_link",
                    [](const TempDir& d) {
                      d.write("victim/record", platform::commitRecordText(std::vector<CommitEntry>{
                                                   {kTemporary, "fac1.dat"}}));
                      ::symlink("../victim/record", (d.path() + "/work/" + kRecord).c_str());
                    },
                    kRecord.c_str()},
        HostileCase{"record_in_the_pdf_folder",
                    [](const TempDir& d) {
                      d.write("work/impressions/" + kRecord,
                              platform::commitRecordText(
                                  std::vector<CommitEntry>{{"../" + kTemporary, "../fac1.dat"}}));
                    },
                    "impressions/.commit-save-4242-9"}),
    [](const auto& test) { return std::string(test.param.what); });

// The PDF folder's leftovers go when that folder is named, and only then.
TEST(SaveCommit, AFoldersLeftoversGoWhenItIsNamed) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() + "/impressions");
  const std::string leftover = "impressions/" + temporaryOf("facture.pdf", endedProcess(), 0);
  dir.write(leftover, "half a PDF");
  platform::recoverInterruptedSaves(true);
  EXPECT_TRUE(dir.exists(leftover));
  EXPECT_EQ(platform::removeLeftoverTemporaries("impressions", true), std::vector<std::string>{});
  EXPECT_FALSE(dir.exists(leftover));
}

TEST(SaveCommit, TheOwnerAndTheFormAreReadFromTheName) {
  EXPECT_EQ(platform::ownerOfSaveFile(".tmp-save-fac1.dat-4321-7"), 4321);
  EXPECT_EQ(platform::ownerOfSaveFile(".commit-save-12-0"), 12);
  EXPECT_EQ(platform::ownerOfSaveFile(".tmp-save-ent.dat"), 0);
  EXPECT_EQ(platform::ownerOfSaveFile(".tmp-save-ent.dat-x-1"), 0);
  EXPECT_TRUE(platform::isTemporaryName(".tmp-save-fac1.dat-4321-7", "fac1.dat"));
  EXPECT_FALSE(platform::isTemporaryName(".tmp-save-fac1.dat-4321-7", "fac2.dat"));
  for (const char* other : {".tmp-save-ent.dat", ".tmp-save-ent.dat-x-1", ".tmp-save--1-2",
                            "../.tmp-save-ent.dat-1-2", ".tmp-save-../a-1-2", "tmp-save-a-1-2"})
    EXPECT_FALSE(platform::isTemporaryName(other)) << other;
}

}  // namespace
