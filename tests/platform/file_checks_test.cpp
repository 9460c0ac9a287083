// What the file layer refuses to read or to write through, and what a folder removed under the
// program reads as.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/file_store.h"
#include "platform/files/stop_codes.h"
#include "messages/system_failure.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::readWholeFile;
using billing::platform::replaceFile;
using testsupport::TempDir;

// Each data file that is not a regular file of a sane size is refused at once (no wait on a
// pipe, nothing allocated for a huge file), with its stop code.
TEST(FileChecks, OnlyRegularFilesOfASaneSizeAreRead) {
  const struct {
    const char* what;
    void (*make)();
    int error;
    int stop;
  } cases[] = {
      {"a pipe nobody writes to", [] { ASSERT_EQ(::mkfifo("ent.dat", 0600), 0); }, EPERM,
       platform::kAccessDenied},
      {"a link to a device that never ends",
       [] { ASSERT_EQ(::symlink("/dev/zero", "ent.dat"), 0); }, EPERM, platform::kAccessDenied},
      {"a directory", [] { ASSERT_TRUE(std::filesystem::create_directory("ent.dat")); }, EISDIR,
       platform::kAccessDenied},
      {"a file one byte past the limit",
       [] {
         const int fd = ::open("ent.dat", O_WRONLY | O_CREAT, 0600);
         ASSERT_EQ(::ftruncate(fd, platform::kMaxDataFileBytes + 1), 0);
         ::close(fd);
       },
       EFBIG, platform::kDiskDamaged},
  };
  for (const auto& c : cases) {
    TempDir dir;
    c.make();
    const platform::FileRead read = readWholeFile("ent.dat");
    EXPECT_EQ(read.error, c.error) << c.what;
    EXPECT_LT(read.bytes.capacity(), 4096u) << c.what;
    EXPECT_EQ(messages::fileStopCode(read, messages::Access::Reading), c.stop) << c.what;
  }
  TempDir dir;
  dir.write("ent.dat", std::string(platform::kMaxDataFileBytes, 'x'));
  EXPECT_EQ(readWholeFile("ent.dat").bytes.size(), platform::kMaxDataFileBytes);
}

TEST(FileChecks, AFileMissingWithItsFolderIsPathNotFound) {
  TempDir dir;
  EXPECT_EQ(messages::fileStopCode(readWholeFile("ent.dat"), messages::Access::Reading),
            platform::kFileNotFound);
  std::filesystem::remove_all(dir.path());
  const platform::FileRead read = readWholeFile("ent.dat");
  EXPECT_EQ(read.error, ENOENT);
  EXPECT_EQ(read.step, platform::SystemStep::FindFolder);
  EXPECT_EQ(messages::fileStopCode(read, messages::Access::Reading), platform::kPathNotFound);
}

// The tests run as root in CI: the access check alone would let root replace the file.
TEST(FileChecks, AFileWithoutWriteBitsIsNeverReplacedEvenByRoot) {
  TempDir dir;
  dir.write("ent.dat", "lecture seule\r\n");
  ASSERT_EQ(::chmod("ent.dat", 0444), 0);
  const platform::FileWrite result = replaceFile("ent.dat", "nouveau\r\n");
  EXPECT_EQ(result.error, EACCES);
  EXPECT_EQ(result.step, platform::SystemStep::Create);
  EXPECT_EQ(dir.read("ent.dat"), "lecture seule\r\n");
}

// A save replaces a link with a regular file of its own; the file the link pointed at, here
// outside the folder, keeps its bytes.
TEST(FileChecks, ASaveReplacesALinkAndLeavesItsTargetAlone) {
  TempDir outside;
  outside.write("victim.txt", "ne pas toucher");
  const std::string victim = outside.path() + "/victim.txt";
  TempDir dir;
  ASSERT_EQ(::symlink(victim.c_str(), "emp.dat"), 0);
  ASSERT_EQ(replaceFile("emp.dat", "employe\r\n").error, 0);
  struct stat info {};
  ASSERT_EQ(::lstat("emp.dat", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(dir.read("emp.dat"), "employe\r\n");
  EXPECT_EQ(outside.read("victim.txt"), "ne pas toucher");
}

}  // namespace
