#include "platform/files/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "platform/unprivileged_run.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::FolderLock;
using testsupport::TempDir;

// What a second program sees, run in a child process: 0 when it got the lock, 1 when refused
// by `holder`, 2 when refused by another.
int secondProgram(pid_t holder) {
  const pid_t child = ::fork();
  if (child == 0) {
    FolderLock lock;
    pid_t refusedBy = 0;
    if (lock.take(refusedBy)) ::_exit(0);
    ::_exit(refusedBy == holder ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLock, ASecondProgramIsRefusedUntilTheFirstEnds) {
  TempDir dir;
  {
    FolderLock first;
    pid_t holder = 0;
    ASSERT_TRUE(first.take(holder));
    const std::string held = dir.read(std::string(platform::kLockFileName));
    EXPECT_EQ(held, std::to_string(::getpid()) + "\n");
    EXPECT_EQ(secondProgram(::getpid()), 1);
    EXPECT_EQ(dir.read(std::string(platform::kLockFileName)), held) << "the refused one wrote";
  }
  EXPECT_EQ(secondProgram(::getpid()), 0);
}

// The id is written over what an earlier program left: shorter, as long or longer than it.
TEST(FolderLock, TheIdReplacesWhateverAnEarlierProgramLeft) {
  TempDir dir;
  const std::string id = std::to_string(::getpid()) + "\n";
  for (const std::string& left : {std::string(), std::string("7\n"), std::string(id.size(), '9'),
                                  std::string("123456789012345678901234567890\n")}) {
    SCOPED_TRACE("left: " + left);
    dir.write(std::string(platform::kLockFileName), left);
    FolderLock lock;
    pid_t holder = 0;
    ASSERT_TRUE(lock.take(holder));
    EXPECT_EQ(dir.read(std::string(platform::kLockFileName)), id);
  }
}

// Something planted in place of the lock file, which would make the lock fail or send it (and
// the holder's id) to another file.
struct PlantedLockCase {
  const char* what;
  void (*plant)(const std::string& lockFile);
  friend void PrintTo(const PlantedLockCase& c, std::ostream* os) { *os << c.what; }
};

class PlantedLockFileTest : public ::testing::TestWithParam<PlantedLockCase> {};

TEST_P(PlantedLockFileTest, IsReplacedByARegularFileThatIsLocked) {
  TempDir dir;
  ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
  dir.write("elsewhere/victim", "do not touch\n");
  const std::string lockFile(platform::kLockFileName);
  GetParam().plant(lockFile);
  {
    FolderLock first;
    pid_t holder = 0;
    ASSERT_TRUE(first.take(holder));
    struct stat info {};
    ASSERT_EQ(::lstat(lockFile.c_str(), &info), 0);
    ASSERT_TRUE(S_ISREG(info.st_mode)) << "nothing else may be read without blocking";
    EXPECT_EQ(dir.read(lockFile), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(secondProgram(::getpid()), 1);
  }
  EXPECT_EQ(dir.read("elsewhere/victim"), "do not touch\n");
}

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedLockFileTest,
    ::testing::Values(PlantedLockCase{"link_to_an_outside_file",
                                      [](const std::string& name) {
                                        ASSERT_EQ(::symlink("elsewhere/victim", name.c_str()), 0);
                                      }},
                      PlantedLockCase{"link_to_nowhere",
                                      [](const std::string& name) {
                                        ASSERT_EQ(::symlink("elsewhere/absent", name.c_str()), 0);
                                      }},
                      PlantedLockCase{"pipe",
                                      [](const std::string& name) {
                                        ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
                                      }}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(FolderLock, AFolderWhereNoLockFileCanBeMadeIsWorkedInWithoutIt) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int taken = testsupport::runWithoutPrivileges([] {
    FolderLock lock;
    pid_t holder = 0;
    return lock.take(holder) ? 0 : 1;
  });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(taken, 0);
  EXPECT_FALSE(dir.exists(std::string(platform::kLockFileName)));
}

}  // namespace
