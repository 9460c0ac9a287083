// A backup and a restore ended abruptly (as by kill -9) just before each of their steps that
// reach the disk: every sync of a file or a folder, every rename. After what the next run does
// first (a backup removes the partial archives of dead runs; a restore, or billing's start,
// settles a restore cut short), the backup folder holds whole archives only, and the restored
// folder is the whole archive or as empty as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "backup/folder_archive.h"
#include "platform/files/restore_staging.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
constexpr int kKilled = 99;

// The steps seen in the process at work, and the one it ends before (1-based; 0: none).
int endAt = 0;
int seen = 0;

int step() { return ++seen == endAt ? (::_exit(kKilled), 0) : 0; }
int atSync(const std::string&) { return step(); }
int atStep(billing::platform::SystemStep s, const std::string&) {
  return s == billing::platform::SystemStep::Rename ? step() : 0;
}

// Runs `work` in a child ended before its step `at` (0: never); its exit status, and the number
// of steps it went through.
template <typename Work>
int runEndedAt(int at, Work work, int* steps = nullptr) {
  int counted[1] = {0};
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    endAt = at;
    seen = 0;
    testsupport::watchSyncs(atSync);
    testsupport::setSaveStepHook(atStep);
    const int status = work();
    testsupport::watchSyncs(nullptr);
    testsupport::setSaveStepHook(nullptr);
    counted[0] = seen;
    (void)::write(pipeFds[1], counted, sizeof counted);
    ::_exit(status);
  }
  ::close(pipeFds[1]);
  if (::read(pipeFds[0], counted, sizeof counted) != sizeof counted) counted[0] = -1;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (steps != nullptr) *steps = counted[0];
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder);
    if (entry.is_regular_file())
      files[name] = bytesOf(entry.path());
    else
      files[name] = "<dossier>";
  }
  return files;
}

void fillWorkingFolder(const testsupport::TempDir& work) {
  work.write("ent.dat", "DURAND\r\n");
  work.write("fac1.dat", "F-0042\r\n");
  fs::create_directory("factures");
  work.write("factures/F-0042.xml", "<facture/>\n");
  work.write("lpt1.prn", std::string(70000, 'x'));
}

TEST(BackupCrashPoints, ABackupKilledAtAnyStepLeavesOnlyWholeArchives) {
  testsupport::TempDir destination;
  testsupport::TempDir work;
  fillWorkingFolder(work);
  const std::string to = destination.path();
  auto save = [&] { return billing::backup::saveFolder(to, "sauvegarde_test").status; };
  int steps = 0;
  ASSERT_EQ(runEndedAt(0, save, &steps), billing::backup::kDone);
  ASSERT_GE(steps, 3) << "the archive's sync, its rename, the folder's sync";
  fs::remove_all(to), fs::create_directory(to);
  for (int at = 1; at <= steps; ++at) {
    SCOPED_TRACE("ended before step " + std::to_string(at));
    EXPECT_EQ(runEndedAt(at, save), kKilled);
    // The next backup first removes what the dead one left.
    const billing::backup::ArchiveOutcome next = billing::backup::saveFolder(to, "sauvegarde_test");
    ASSERT_EQ(next.status, billing::backup::kDone) << next.message;
    for (const auto& entry : fs::directory_iterator(to)) {
      const std::string name = entry.path().filename();
      EXPECT_FALSE(name.starts_with(".")) << name << " left behind";
      // Each archive there restores the whole folder.
      testsupport::TempDir restored;
      const billing::backup::ArchiveOutcome back = billing::backup::restoreFolder(entry.path());
      EXPECT_EQ(back.status, billing::backup::kDone) << name << ": " << back.message;
      EXPECT_EQ(contents(restored.path()), contents(work.path())) << name;
    }
    fs::remove_all(to), fs::create_directory(to);
  }
}

TEST(BackupCrashPoints, ARestoreKilledAtAnyStepEndsWholeOrEmpty) {
  std::string archive;
  std::map<std::string, std::string> whole;
  testsupport::TempDir keep;
  {
    testsupport::TempDir work;
    fillWorkingFolder(work);
    whole = contents(work.path());
    const billing::backup::ArchiveOutcome saved =
        billing::backup::saveFolder(keep.path(), "sauvegarde_test");
    ASSERT_EQ(saved.status, billing::backup::kDone) << saved.message;
    archive = saved.path;
  }
  auto restore = [&] { return billing::backup::restoreFolder(archive).status; };
  int steps = 0;
  {
    testsupport::TempDir empty;
    ASSERT_EQ(runEndedAt(0, restore, &steps), billing::backup::kDone);
    ASSERT_EQ(contents(empty.path()), whole);
  }
  ASSERT_GE(steps, 8) << "each file synced, the staging renamed, each entry moved";
  int finished = 0, removed = 0;
  for (int at = 1; at <= steps; ++at) {
    SCOPED_TRACE("ended before step " + std::to_string(at));
    testsupport::TempDir empty;
    EXPECT_EQ(runEndedAt(at, restore), kKilled);
    // billing's start, or the next restore, settles it first.
    const billing::platform::RestoreSettled settled = billing::platform::settleInterruptedRestores();
    EXPECT_TRUE(settled.leftInPlace.empty());
    finished += settled.finished;
    removed += settled.removed;
    const std::map<std::string, std::string> now = contents(empty.path());
    EXPECT_TRUE(now.empty() || now == whole) << now.size() << " of " << whole.size();
    if (settled.removed > 0) {
      EXPECT_TRUE(now.empty());
    }
    if (settled.finished > 0) {
      EXPECT_EQ(now, whole);
    }
  }
  // The cut fell both before the restore was complete and after.
  EXPECT_GT(finished, 0);
  EXPECT_GT(removed, 0);
}

}  // namespace
