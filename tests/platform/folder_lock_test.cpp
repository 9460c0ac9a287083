#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/unprivileged_run.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::FolderLock;
using testsupport::TempDir;

// What a second program sees, run in a child process: 0 when it got the lock, 1 when refused
// with a message naming `holder`, 2 when refused with another message.
int secondProgram(pid_t holder) {
  const pid_t child = ::fork();
  if (child == 0) {
    FolderLock lock;
    std::string inUse;
    if (lock.take(inUse)) ::_exit(0);
    const bool named =
        inUse.find("(processus " + std::to_string(holder) + ")") != std::string::npos;
    ::_exit(named && inUse.find("déjà utilisé") != std::string::npos ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLock, ASecondProgramIsRefusedUntilTheFirstEnds) {
  TempDir dir;
  {
    FolderLock first;
    std::string inUse;
    ASSERT_TRUE(first.take(inUse));
    const std::string held = dir.read(std::string(platform::kLockFileName));
    EXPECT_EQ(held, std::to_string(::getpid()) + "\n");
    EXPECT_EQ(secondProgram(::getpid()), 1);
    EXPECT_EQ(dir.read(std::string(platform::kLockFileName)), held) << "the refused one wrote";
  }
  EXPECT_EQ(secondProgram(::getpid()), 0);
}

TEST(FolderLock, AFolderWhereNoLockFileCanBeMadeIsWorkedInWithoutIt) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int taken = testsupport::runWithoutPrivileges([] {
    FolderLock lock;
    std::string inUse;
    return lock.take(inUse) ? 0 : 1;
  });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(taken, 0);
  EXPECT_FALSE(dir.exists(std::string(platform::kLockFileName)));
}

}  // namespace
