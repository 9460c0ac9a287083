// A restore cut short at any point, settled before the folder is used: the folder ends whole
// (every entry of the archive in place) or as empty as it was, and what was done is counted.
#include "platform/files/restore_staging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using billing::platform::folderEntries;
using billing::platform::settleInterruptedRestores;

// Directory order is unspecified, so the names are sorted to compare with a literal list. Hidden
// names are kept, which lets a staging folder left behind show up as an extra entry.
std::vector<std::string> sortedEntries(const std::string& folder) {
  std::vector<std::string> names;
  folderEntries(folder, names);
  std::sort(names.begin(), names.end());
  return names;
}

struct Interruption {
  const char* when;
  const char* staging;                 // the hidden folder the restore left
  std::vector<std::string> inStaging;  // entries still in it
  std::vector<std::string> moved;      // entries already moved up before the cut
  std::vector<std::string> expected;   // the folder once settled
  // Counts staging folders, not entries: the second case moves two entries up and still expects 1.
  int finished;
  int removed;
};

TEST(RestoreStagingTest, ACutRestoreEndsWholeOrEmpty) {
  const Interruption cases[] = {
      {"while extracting", ".restauration-en-cours-AbC123", {"ent.dat", "factures"}, {}, {}, 0, 1},
      {"after extracting, before any move",
       ".restauration-complete-AbC123",
       {"ent.dat", "factures"},
       {},
       {"ent.dat", "factures"},
       1,
       0},
      {"half the entries moved",
       ".restauration-complete-AbC123",
       {"fac1.dat", "factures"},
       {"coul.dat", "ent.dat"},
       {"coul.dat", "ent.dat", "fac1.dat", "factures"},
       1,
       0},
  };
  for (const Interruption& c : cases) {
    SCOPED_TRACE(c.when);
    // A new folder for each case, so nothing settled in one can be counted in the next. The
    // relative mkdir below and settleInterruptedRestores, which takes no path, both work on the
    // current folder.
    testsupport::TempDir dir;
    ASSERT_EQ(::mkdir(c.staging, 0700), 0);
    for (const std::string& name : c.inStaging) {
      const std::string path = std::string(c.staging) + "/" + name;
      // This entry is a folder with a file inside, so the move must bring up a whole tree; the
      // other entries are plain files holding their own name, which shows later that each kept its
      // own bytes.
      if (name == "factures") {
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        dir.write(path + "/F-0001.xml", "<x/>");
      } else {
        dir.write(path, name);
      }
    }
    for (const std::string& name : c.moved) dir.write(name, name);

    const billing::platform::RestoreSettled settled = settleInterruptedRestores();
    EXPECT_EQ(settled.finished, c.finished);
    EXPECT_EQ(settled.removed, c.removed);
    EXPECT_TRUE(settled.leftInPlace.empty());
    // The expected lists hold no hidden name, so this also checks that the staging folder itself
    // is gone, whether finished or removed.
    EXPECT_EQ(sortedEntries("."), c.expected);
    for (const std::string& name : c.expected)
      if (name != "factures") {
        EXPECT_EQ(dir.read(name), name);
      }
    // Only a finished restore has factures to read; the case cut while extracting ends with an
    // empty folder.
    if (c.finished > 0) {
      EXPECT_EQ(dir.read("factures/F-0001.xml"), "<x/>");
    }
  }
}

// A name already in use does not stop the rest: fac1.dat still moves up and the restore counts as
// finished. The blocked entry is reported by its path including the staging folder, which has to
// remain because it still holds that entry.
TEST(RestoreStagingTest, AnEntryWhoseNameIsTakenStaysHiddenAndIsNamed) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkdir(".restauration-complete-Zz9999", 0700), 0);
  dir.write(".restauration-complete-Zz9999/ent.dat", "de l'archive");
  dir.write(".restauration-complete-Zz9999/fac1.dat", "fac1");
  dir.write("ent.dat", "écrit depuis");
  const billing::platform::RestoreSettled settled = settleInterruptedRestores();
  EXPECT_EQ(settled.finished, 1);
  EXPECT_EQ(settled.leftInPlace,
            std::vector<std::string>{".restauration-complete-Zz9999/ent.dat"});
  EXPECT_EQ(dir.read("ent.dat"), "écrit depuis");
  EXPECT_EQ(dir.read("fac1.dat"), "fac1");
  EXPECT_EQ(dir.read(".restauration-complete-Zz9999/ent.dat"), "de l'archive");
}

// The first name has neither of the two staging prefixes used above; the second has the complete
// prefix but is a regular file, so the name alone must not be enough to act on.
TEST(RestoreStagingTest, OtherHiddenFoldersAndFilesOfTheNameAreLeftAlone) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkdir(".restauration-ancienne", 0700), 0);
  dir.write(".restauration-complete-fichier", "un fichier, pas un dossier");
  const billing::platform::RestoreSettled settled = settleInterruptedRestores();
  EXPECT_EQ(settled.finished + settled.removed, 0);
  EXPECT_EQ(sortedEntries("."),
            (std::vector<std::string>{".restauration-ancienne", ".restauration-complete-fichier"}));
}

}  // namespace
