#include "platform/files/folder_lock.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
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

// A read-only folder gets no lock file, and is still locked: through the folder itself.
TEST(FolderLock, AFolderWhereNoLockFileCanBeMadeIsLockedThroughItself) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int taken = testsupport::runWithoutPrivileges([] {
    FolderLock lock;
    pid_t holder = 0;
    if (!lock.take(holder)) return 1;
    return lock.held() && secondProgram(0) == 1 ? 0 : 2;
  });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(taken, 0);
  EXPECT_FALSE(dir.exists(std::string(platform::kLockFileName)));
}

}  // namespace

namespace {

// Two users of a folder shared through their group, as root can play them: the first, with a
// umask that keeps everything it makes to itself, holds the folder; the second is refused, and
// still refused once the lock file has been deleted under the first.
TEST(FolderLock, HoldsBetweenTwoUsersOfAGroupFolderEvenWithoutItsFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
  constexpr gid_t kGroup = 40000;
  constexpr uid_t kFirst = 40001, kSecond = 40002;
  TempDir dir;
  ASSERT_EQ(::chown(dir.path().c_str(), 0, kGroup), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 02770), 0);
  auto become = [](uid_t user) {
    const gid_t groups[] = {kGroup};
    return ::setgroups(1, groups) == 0 && ::setgid(kGroup) == 0 && ::setuid(user) == 0;
  };
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t first = ::fork();
  if (first == 0) {
    ::umask(077);
    FolderLock lock;
    pid_t holder = 0;
    if (!become(kFirst) || !lock.take(holder)) ::_exit(1);
    char byte = 0;
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the first user could not take the lock";
  auto secondUser = [&] {
    return testsupport::runAs([&] {
      FolderLock lock;
      pid_t holder = 0;
      if (!become(kSecond)) return 3;
      return lock.take(holder) ? 0 : 1;
    });
  };
  struct stat info {};
  ASSERT_EQ(::stat(std::string(platform::kLockFileName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u) << "a lock file other users cannot read";
  EXPECT_EQ(secondUser(), 1);
  ASSERT_EQ(::unlink(std::string(platform::kLockFileName).c_str()), 0);
  EXPECT_EQ(secondUser(), 1) << "the lock file deleted under the first user";
  (void)!::write(release[1], &byte, 1);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(secondUser(), 0) << "once the first has ended";
}

}  // namespace

namespace {

// Whether a lock of `kind` on a new open file of `path` is granted now.
bool grantedOn(const char* path, int kind) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool granted = ::flock(fd, kind | LOCK_NB) == 0;
  ::close(fd);
  return granted;
}

}  // namespace

// Held, the lock leaves no room even for a shared lock, on the folder and on its file alike:
// where either one is the only lock to be had, a second program is kept out.
TEST(FolderLock, IsExclusiveOnTheFolderAndOnItsFile) {
  TempDir dir;
  const std::string file(platform::kLockFileName);
  {
    FolderLock lock;
    pid_t holder = 0;
    ASSERT_TRUE(lock.take(holder));
    EXPECT_FALSE(grantedOn(".", LOCK_SH));
    EXPECT_FALSE(grantedOn(file.c_str(), LOCK_SH));
  }
  EXPECT_TRUE(grantedOn(".", LOCK_EX));
  EXPECT_TRUE(grantedOn(file.c_str(), LOCK_EX));
}

// A child works under its parent's lock only with the locked open file itself, handed down: an
// open file of the folder or of the lock file made anew, or of anything else, proves nothing.
TEST(FolderLock, OnlyTheHoldersOwnOpenFileHoldsIt) {
  TempDir dir;
  TempDir elsewhere;
  const std::string other = elsewhere.path();
  ::chdir(dir.path().c_str());
  FolderLock lock;
  pid_t holder = 0;
  ASSERT_TRUE(lock.take(holder));
  ASSERT_EQ(platform::heldLockDescriptor(), lock.descriptor());
  const struct {
    const char* what;
    int fd;
    bool holds;
  } cases[] = {
      {"the holder's own, duplicated", ::dup(lock.descriptor()), true},
      {"the folder opened anew", ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), false},
      {"the lock file opened anew",
       ::open(std::string(platform::kLockFileName).c_str(), O_RDONLY | O_CLOEXEC), false},
      {"another folder", ::open(other.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), false},
      {"a closed descriptor", 999, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::holdsFolderLock(c.fd), c.holds);
    if (c.fd != 999) ::close(c.fd);
  }
  EXPECT_EQ(secondProgram(::getpid()), 1) << "checking let the lock go";
}
