// Backups on a disk that fills up: the archive, or the restored folder, is either whole or not
// there at all. An archive cut short leaves no file in the backup folder; a restore cut short
// leaves the folder as empty as it was.
#include <dirent.h>
#include <cerrno>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "backup/folder_archive.h"
#include "small_disk.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  return names;
}

// Bytes that do not compress: the archive is as large as the file.
std::string noise(std::size_t size) {
  std::mt19937 random(42);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

constexpr std::size_t kLargerThanTheDisk = 256 * 1024;

TEST(BackupFaultsTest, AnArchiveThatDoesNotFitLeavesNothingInTheBackupFolder) {
  reliability::SmallDisk disk;
  if (!disk.available()) GTEST_SKIP() << disk.whyNot();
  testsupport::TempDir work;  // the working folder, on the ordinary disk
  work.write("ent.dat", "DURAND\r\n");
  work.write("impressions.pdf", noise(kLargerThanTheDisk));
  const billing::backup::ArchiveOutcome outcome =
      billing::backup::saveFolder(disk.path(), "sauvegarde_test");
  EXPECT_EQ(outcome.status, billing::backup::kFileProblem);
  EXPECT_NE(outcome.message.find("disque saturé"), std::string::npos) << outcome.message;
  EXPECT_EQ(entries(disk.path()), std::vector<std::string>{});
  EXPECT_EQ(work.read("ent.dat"), "DURAND\r\n");
}

TEST(BackupFaultsTest, ARestoreThatDoesNotFitLeavesTheFolderEmpty) {
  std::string archive;
  {
    testsupport::TempDir source;
    source.write("ent.dat", "DURAND\r\n");
    std::filesystem::create_directory("impressions");
    source.write("impressions/grand.pdf", noise(kLargerThanTheDisk));
    const billing::backup::ArchiveOutcome saved =
        billing::backup::saveFolder(std::filesystem::temp_directory_path(), "sauvegarde_test");
    ASSERT_EQ(saved.status, billing::backup::kDone) << saved.message;
    archive = saved.path;
  }
  reliability::SmallDisk disk;  // the empty folder to restore into
  if (!disk.available()) {
    std::filesystem::remove(archive);
    GTEST_SKIP() << disk.whyNot();
  }
  const billing::backup::ArchiveOutcome outcome = billing::backup::restoreFolder(archive);
  std::filesystem::remove(archive);
  EXPECT_EQ(outcome.status, billing::backup::kFileProblem);
  EXPECT_NE(outcome.message.find("rien n'a été restauré"), std::string::npos) << outcome.message;
  EXPECT_EQ(entries("."), std::vector<std::string>{});
}

// The archive is forced to the disk before it takes its name: a sync the disk refuses (an I/O
// error of a failing key) keeps no archive, where a name given to unsynced bytes could name an
// empty file after a power cut. The restore's files are synced too before they are put in place.
TEST(BackupFaultsTest, WhatCannotBeForcedToTheDiskIsNotKept) {
  testsupport::TempDir destination;
  testsupport::TempDir work;
  work.write("ent.dat", "DURAND\r\n");
  testsupport::watchSyncs([](const std::string& path) {
    return path.find("/.sauvegarde-") != std::string::npos ? EIO : 0;
  });
  const billing::backup::ArchiveOutcome refused =
      billing::backup::saveFolder(destination.path(), "sauvegarde_test");
  testsupport::watchSyncs(nullptr);
  EXPECT_EQ(refused.status, billing::backup::kFileProblem);
  EXPECT_EQ(entries(destination.path()), std::vector<std::string>{});

  const billing::backup::ArchiveOutcome saved =
      billing::backup::saveFolder(destination.path(), "sauvegarde_test");
  ASSERT_EQ(saved.status, billing::backup::kDone) << saved.message;
  testsupport::TempDir empty;
  testsupport::watchSyncs([](const std::string& path) {
    return path.find("/.restauration-en-cours-") != std::string::npos &&
                   path.ends_with("/ent.dat")
               ? EIO
               : 0;
  });
  const billing::backup::ArchiveOutcome notRestored = billing::backup::restoreFolder(saved.path);
  testsupport::watchSyncs(nullptr);
  EXPECT_EQ(notRestored.status, billing::backup::kFileProblem);
  EXPECT_NE(notRestored.message.find("rien n'a été restauré"), std::string::npos);
  EXPECT_EQ(entries("."), std::vector<std::string>{});
}

}  // namespace
