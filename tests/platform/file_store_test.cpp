#include "platform/files/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <string>

#include "platform/files/system_error.h"
#include "platform/unprivileged_run.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::readWholeFile;
using billing::platform::replaceFile;
using billing::platform::SystemStep;
using testsupport::TempDir;

mode_t permissionsOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The names in the directory that carry the temporary prefix.
int temporaryCount(const std::string& dir) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(platform::kTemporaryPrefix)) ++count;
  return count;
}

TEST(FileStore, ReplaceWritesTheBytesAndLeavesNoTemporary) {
  TempDir dir;
  dir.write("ent.dat", "old\r\n");
  const std::string bytes("new\r\n\0binary\xff", 13);
  const platform::FileWrite result = replaceFile("ent.dat", bytes);
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(result.step, SystemStep::None);
  EXPECT_EQ(dir.read("ent.dat"), bytes);
  EXPECT_EQ(temporaryCount(dir.path()), 0);

  const platform::FileRead back = readWholeFile("ent.dat");
  EXPECT_EQ(back.error, 0);
  EXPECT_EQ(back.bytes, bytes);
}

TEST(FileStore, NewFileIsOwnerOnlyAndExistingFileKeepsItsBits) {
  TempDir dir;
  ASSERT_EQ(replaceFile("emp.dat", "x\r\n").error, 0);
  EXPECT_EQ(permissionsOf("emp.dat"), 0600u);

  dir.write("pay.dat", "");
  ASSERT_EQ(::chmod("pay.dat", 0640), 0);
  ASSERT_EQ(replaceFile("pay.dat", "y\r\n").error, 0);
  EXPECT_EQ(permissionsOf("pay.dat"), 0640u);
  EXPECT_EQ(dir.read("pay.dat"), "y\r\n");
}

TEST(FileStore, CreateWritesANewOwnerOnlyFile) {
  TempDir dir;
  const platform::FileWrite result = platform::createFile("doc.pdf", "%PDF-1");
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(dir.read("doc.pdf"), "%PDF-1");
  EXPECT_EQ(permissionsOf("doc.pdf"), 0600u);
  EXPECT_EQ(temporaryCount(dir.path()), 0);
}

// Whatever already has the name (a file, a link to another file) is neither replaced nor
// written through.
TEST(FileStore, CreateRefusesATakenNameAndLeavesNothingBehind) {
  TempDir dir;
  dir.write("taken.pdf", "someone else's");
  dir.write("outside.txt", "outside");
  ASSERT_EQ(::symlink("outside.txt", "link.pdf"), 0);
  for (const char* name : {"taken.pdf", "link.pdf"}) {
    const platform::FileWrite result = platform::createFile(name, "%PDF-1");
    EXPECT_EQ(result.error, EEXIST) << name;
    EXPECT_EQ(result.step, SystemStep::Rename) << name;
  }
  EXPECT_EQ(dir.read("taken.pdf"), "someone else's");
  EXPECT_EQ(dir.read("outside.txt"), "outside");
  EXPECT_TRUE(std::filesystem::is_symlink("link.pdf"));
  EXPECT_EQ(temporaryCount(dir.path()), 0);
}

TEST(FileStore, ReadReportsTheSystemError) {
  TempDir dir;
  EXPECT_EQ(readWholeFile("absent.dat").error, ENOENT);
  std::filesystem::create_directory("folder");
  EXPECT_EQ(readWholeFile("folder").error, EISDIR);
  dir.write("empty.dat", "");
  const platform::FileRead empty = readWholeFile("empty.dat");
  EXPECT_EQ(empty.error, 0);
  EXPECT_EQ(empty.bytes, "");
}

TEST(FileStore, MissingDirectoryFailsAtCreation) {
  TempDir dir;
  const platform::FileWrite result = replaceFile("gone/ent.dat", "x\r\n");
  EXPECT_EQ(result.error, ENOENT);
  EXPECT_EQ(result.step, SystemStep::Create);
}

// A directory in place of a data file is refused before anything is written: for a save of
// several files, a rename that would fail half way must not be tried at all.
TEST(FileStore, ADirectoryInPlaceOfAFileIsRefusedBeforeAnyWrite) {
  TempDir dir;
  std::filesystem::create_directory("fac1.dat");
  std::filesystem::create_directory("fac1.dat/inside");  // a non-empty directory cannot go
  const platform::FileWrite result = replaceFile("fac1.dat", "x\r\n");
  EXPECT_EQ(result.error, EISDIR);
  EXPECT_EQ(result.step, SystemStep::Create);
  EXPECT_TRUE(std::filesystem::is_directory("fac1.dat/inside"));
  EXPECT_EQ(temporaryCount(dir.path()), 0);
}

TEST(FileStore, ReadOnlyDirectoryLeavesTheOldFileAsItWas) {
  TempDir dir;
  dir.write("coul.dat", " 6 \r\n");
  ASSERT_EQ(::chmod("coul.dat", 0644), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int error =
      testsupport::runWithoutPrivileges([] { return replaceFile("coul.dat", " 8 \r\n").error; });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(dir.read("coul.dat"), " 6 \r\n");
  EXPECT_EQ(temporaryCount(dir.path()), 0);
}

// The descriptors open in this process (the listing's own counted each time).
int openDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

SystemStep throwingStep = SystemStep::None;

// A save interrupted by an exception (memory exhausted) at a step that holds a descriptor open
// (a file being written or synced, the folder being synced) closes it all the same.
TEST(FileStore, AnExceptionDuringASaveLeavesNoDescriptorOpen) {
  TempDir dir;
  for (const SystemStep step : {SystemStep::Write, SystemStep::Sync, SystemStep::SyncDirectory}) {
    throwingStep = step;
    testsupport::setSaveStepHook([](SystemStep now, const std::string&) -> int {
      if (now == throwingStep) throw std::bad_alloc();
      return 0;
    });
    const int before = openDescriptorCount();
    EXPECT_THROW(replaceFile("ent.dat", "x\r\n"), std::bad_alloc);
    EXPECT_THROW(platform::createFile("doc.pdf", "%PDF-1"), std::bad_alloc);
    testsupport::setSaveStepHook(nullptr);
    EXPECT_EQ(openDescriptorCount(), before) << "step " << static_cast<int>(step);
  }
}

}  // namespace
