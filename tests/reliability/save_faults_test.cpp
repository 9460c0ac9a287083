// Every save of the program under the faults a disk can have: full, a data file or the
// directory refused, the directory gone. Each stops with its code and message, and every data
// file keeps its previous bytes, with no temporary file left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "operation_run.h"
#include "platform/files/file_store.h"
#include "platform/unprivileged_run.h"
#include "save_operations.h"
#include "screen/fatal_stop.h"
#include "small_disk.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using reliability::OperationEnd;
using reliability::runOperation;

using reliability::kSaves;
using reliability::SaveOperation;

// What each data file held before the save; every file of the directory gets one.
std::map<std::string, std::string> writeOldFiles() {
  std::map<std::string, std::string> old;
  for (const SaveOperation& op : kSaves)
    for (const std::string& name : op.files) {
      old[name] = "ancien contenu de " + name + "\r\n\r\n 12.5 \r\n";
      EXPECT_EQ(platform::replaceFile(name, old[name]).error, 0) << name;
    }
  return old;
}

std::string contentsOf(const std::string& name) { return platform::readWholeFile(name).bytes; }

void expectUnchanged(const std::map<std::string, std::string>& old, const char* what) {
  for (const auto& [name, bytes] : old) EXPECT_EQ(contentsOf(name), bytes) << what << ": " << name;
  EXPECT_EQ(reliability::leftoverTemporaries(), std::vector<std::string>{}) << what;
}

// Runs the save in a child that has no rights beyond ordinary permissions; the child's status
// is the stop code when the screen showed that stop for the first file, 1 otherwise.
int stopCodeWithoutPrivileges(const SaveOperation& op, const std::string& failingFile) {
  return testsupport::runWithoutPrivileges([&] {
    const OperationEnd end = runOperation(op.save);
    return reliability::showsStop(end, end.stopCode, "fichier " + failingFile) ? end.stopCode : 1;
  });
}

TEST(SaveFaults, AFullDiskStopsWithDiskFullAndKeepsEveryFile) {
  for (const SaveOperation& op : kSaves) {
    reliability::SmallDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.whyNot();
    const auto old = writeOldFiles();
    disk.fill();
    const OperationEnd end = runOperation(op.save);
    EXPECT_EQ(end.stopCode, platform::kDiskFull) << op.what;
    EXPECT_TRUE(reliability::showsStop(end, platform::kDiskFull, "fichier " + op.files.front()))
        << op.what << "\n"
        << end.screen;
    expectUnchanged(old, op.what);
  }
}

// A data file that may not be written is refused even though the directory would let a new
// file take its place; for the invoice the last of its four files is the refused one, and the
// three before it must not have been replaced either.
TEST(SaveFaults, AReadOnlyDataFileIsRefusedAndNothingIsReplaced) {
  for (const SaveOperation& op : kSaves) {
    testsupport::TempDir dir;
    const auto old = writeOldFiles();
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    for (const auto& entry : old) ASSERT_EQ(::chmod(entry.first.c_str(), 0666), 0);
    const std::string& refused = op.files.back();
    ASSERT_EQ(::chmod(refused.c_str(), 0444), 0);
    EXPECT_EQ(stopCodeWithoutPrivileges(op, refused), platform::kAccessDenied) << op.what;
    expectUnchanged(old, op.what);
  }
}

TEST(SaveFaults, AReadOnlyDirectoryIsRefusedAndKeepsEveryFile) {
  for (const SaveOperation& op : kSaves) {
    testsupport::TempDir dir;
    const auto old = writeOldFiles();
    for (const auto& entry : old) ASSERT_EQ(::chmod(entry.first.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_EQ(stopCodeWithoutPrivileges(op, op.files.front()), platform::kAccessDenied) << op.what;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    expectUnchanged(old, op.what);
  }
}

TEST(SaveFaults, ACurrentDirectoryRemovedUnderTheProgramIsPathNotFound) {
  for (const SaveOperation& op : kSaves) {
    testsupport::TempDir dir;
    writeOldFiles();
    std::filesystem::remove_all(dir.path());
    const OperationEnd end = runOperation(op.save);
    EXPECT_EQ(end.stopCode, platform::kPathNotFound) << op.what;
    EXPECT_TRUE(reliability::showsStop(end, platform::kPathNotFound, "fichier " + op.files.front()))
        << op.what << "\n"
        << end.screen;
    EXPECT_FALSE(std::filesystem::exists(dir.path())) << "a save brought the directory back";
  }
}

}  // namespace
