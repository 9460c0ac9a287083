#include "mkfiles/file_creation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mkfiles/data_files.h"
#include "mkfiles/stop_codes.h"
#include "platform/files/stop_codes.h"
#include "platform/files/system_error.h"
#include "recording_screen.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace billing;

namespace billing::mkfiles {
namespace {

using std::chrono::milliseconds;
using testing::RecordingScreen;
namespace fs = std::filesystem;

const std::vector<std::string> kNamesInOrder = {"coul.dat", "ent.dat",  "fac1.dat",
                                                "fac2.dat", "fac3.dat", "fac4.dat",
                                                "emp.dat",  "pay.dat",  "charg.dat"};

// One run with its pauses recorded and the screen as it stood at the long pause.
struct RecordedRun {
  RecordingScreen screen;
  RecordingScreen atLongPause;
  std::vector<milliseconds> pauses;
  int status = -1;
};

RecordedRun runOnce() {
  RecordedRun run;
  run.status = createAllFiles(run.screen, [&run](milliseconds d) {
    run.pauses.push_back(d);
    if (d == kLongPause) run.atLongPause = run.screen;
  });
  return run;
}

unsigned permissionBits(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
  return st.st_mode & 07777;
}

void expectRowBlank(const RecordingScreen& screen, int row) {
  EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << "row " << row;
}

TEST(CreateAllFiles, EmptyDirectoryGetsTheNineFilesInTableOrder) {
  testsupport::TempDir dir;
  RecordedRun run = runOnce();
  ASSERT_EQ(run.status, 0);

  ASSERT_EQ(kDataFiles.size(), kNamesInOrder.size());
  for (std::size_t i = 0; i < kNamesInOrder.size(); ++i) {
    SCOPED_TRACE(kNamesInOrder[i]);
    EXPECT_EQ(kDataFiles[i].name, kNamesInOrder[i]);
    ASSERT_TRUE(dir.exists(kNamesInOrder[i]));
    EXPECT_EQ(fs::file_size(kNamesInOrder[i]), i == 0 ? 5u : 0u);
    EXPECT_EQ(permissionBits(kNamesInOrder[i]), 0600u);
  }
  EXPECT_EQ(dir.read("coul.dat"), std::string("\x20\x36\x20\x0D\x0A"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 9);
}

TEST(CreateAllFiles, ShowsTitleThenOneLinePerFileThenTheClosingMessage) {
  testsupport::TempDir dir;
  RecordedRun run = runOnce();
  ASSERT_EQ(run.status, 0);

  // While creating: the title in light grey, the file lines in light green, all on black.
  const RecordingScreen& s = run.atLongPause;
  const std::string title = "CREATION DES FICHIERS GESTION PERIPHERIQUES";
  EXPECT_EQ(s.rowText(10), std::string(19, ' ') + title + std::string(80 - 19 - title.size(), ' '));
  EXPECT_EQ(s.cell(10, 20).foreground, PcColour::LightGrey);
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    std::string line = "fichier " + std::to_string(n);
    EXPECT_EQ(s.rowText(10 + n), line + std::string(80 - line.size(), ' '));
    EXPECT_EQ(s.cell(10 + n, 1).foreground, PcColour::LightGreen);
    EXPECT_EQ(s.cell(10 + n, 9).background, PcColour::Black);
  }
  for (int row : {1, 9, 20, 25}) expectRowBlank(s, row);

  // At the end: only the closing message, on a screen cleared in light green on black.
  const RecordingScreen& end = run.screen;
  EXPECT_EQ(end.rowText(10).substr(19, 23), " FICHIERS data CREES ! ");
  EXPECT_EQ(end.rowText(10).substr(0, 19), std::string(19, ' '));
  EXPECT_EQ(end.cell(10, 20).foreground, PcColour::LightGreen);
  EXPECT_EQ(end.cell(25, 80).foreground, PcColour::LightGreen);
  EXPECT_EQ(end.cell(25, 80).background, PcColour::Black);
  for (int row = 11; row <= 25; ++row) expectRowBlank(end, row);
  EXPECT_EQ(end.cursorRow(), 11);

  // Short pauses after the title and files 1 to 8, the long one after file 9, a short last one.
  std::vector<milliseconds> expected(9, kShortPause);
  expected.push_back(kLongPause);
  expected.push_back(kShortPause);
  EXPECT_EQ(run.pauses, expected);
  EXPECT_EQ(kShortPause, milliseconds(30));
  EXPECT_EQ(kLongPause, milliseconds(900));
}

TEST(CreateAllFiles, WipesSavedDataAndKeepsPermissionsOfExistingFiles) {
  testsupport::TempDir dir;
  dir.write("coul.dat", " 3 \r\n");
  dir.write("ent.dat", "SARL Dupont\r\n12 rue des Lilas\r\n");
  dir.write("pay.dat", std::string(400, 'x'));
  dir.write("emp.dat", "Martin\r\n");
  ASSERT_EQ(::chmod("emp.dat", 0640), 0);

  ASSERT_EQ(runOnce().status, 0);
  EXPECT_EQ(dir.read("coul.dat"), " 6 \r\n");
  for (std::size_t i = 1; i < kNamesInOrder.size(); ++i)
    EXPECT_EQ(fs::file_size(kNamesInOrder[i]), 0u) << kNamesInOrder[i];
  EXPECT_EQ(permissionBits("emp.dat"), 0640u);
  EXPECT_EQ(permissionBits("fac1.dat"), 0600u);
}

TEST(CreateAllFiles, RunningTwiceGivesTheSameFiles) {
  testsupport::TempDir dir;
  ASSERT_EQ(runOnce().status, 0);
  std::vector<std::string> first;
  for (const auto& name : kNamesInOrder) first.push_back(dir.read(name));
  ASSERT_EQ(runOnce().status, 0);
  for (std::size_t i = 0; i < kNamesInOrder.size(); ++i)
    EXPECT_EQ(dir.read(kNamesInOrder[i]), first[i]) << kNamesInOrder[i];
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 9);
}

// The step of the file named `name` fails with `error`, as the system would report it.
struct Failing {
  std::string name;
  platform::SystemStep step;
  int error;
} failing;
void failAt(const std::string& name, platform::SystemStep step, int error) {
  failing = {name, step, error};
  testsupport::setSaveStepHook([](platform::SystemStep reached, const std::string& path) {
    const bool ours = path.find(failing.name) != std::string::npos;
    return ours && reached == failing.step ? failing.error : 0;
  });
}

// A file that cannot be made stops the run at that file.
struct FailureCase {
  const char* what;
  int fileNumber;  // 1..9, in table order
  int code;
  const char* errorText;
  std::function<void(const std::string& name)> prepare;
};

TEST(CreateAllFiles, StopsAtTheFirstFileThatCannotBeMade) {
  const std::vector<FailureCase> cases = {
      {"a directory in its place", 4, platform::kAccessDenied, "Erreur 70  au cpt-pgm : 4 ",
       [](const std::string& name) { fs::create_directory(name); }},
      {"a full disk", 1, platform::kDiskFull, "Erreur 61  au cpt-pgm : 1 ",
       [](const std::string& name) { failAt(name, platform::SystemStep::Write, ENOSPC); }},
      {"a missing folder", 5, platform::kPathNotFound, "Erreur 76  au cpt-pgm : 5 ",
       [](const std::string& name) { failAt(name, platform::SystemStep::Create, ENOENT); }},
      {"a read-only file", 8, platform::kAccessDenied, "Erreur 70  au cpt-pgm : 8 ",
       [](const std::string& name) {
         std::ofstream(name) << "saved\r\n";
         fs::permissions(name, fs::perms::owner_read);
       }},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const std::string failingName = kNamesInOrder[c.fileNumber - 1];
    c.prepare(failingName);
    // Saved data in every later file, to show that none of them is touched.
    for (std::size_t i = c.fileNumber; i < kNamesInOrder.size(); ++i)
      dir.write(kNamesInOrder[i], "saved " + kNamesInOrder[i] + "\r\n");

    RecordedRun run = runOnce();
    testsupport::setSaveStepHook(nullptr);
    EXPECT_EQ(run.status, c.code);

    // The files before it are made; the later ones keep their saved data.
    for (int n = 1; n < c.fileNumber; ++n)
      EXPECT_EQ(dir.read(kNamesInOrder[n - 1]), n == 1 ? " 6 \r\n" : "") << n;
    for (std::size_t i = c.fileNumber; i < kNamesInOrder.size(); ++i)
      EXPECT_EQ(dir.read(kNamesInOrder[i]), "saved " + kNamesInOrder[i] + "\r\n");

    // The screen keeps the title and the lines of the files made; after the line below the
    // last one, the error in light grey on black.
    const RecordingScreen& s = run.screen;
    EXPECT_EQ(s.rowText(10).substr(19, 8), "CREATION");
    for (int n = 1; n < c.fileNumber; ++n)
      EXPECT_EQ(s.rowText(10 + n).substr(0, 9), "fichier " + std::to_string(n));
    expectRowBlank(s, 10 + c.fileNumber);
    const int errorRow = 11 + c.fileNumber;
    const std::string expected = c.errorText;
    EXPECT_EQ(s.rowText(errorRow), expected + std::string(80 - expected.size(), ' '));
    EXPECT_EQ(s.cell(errorRow, 1).foreground, PcColour::LightGrey);
    EXPECT_EQ(s.cell(errorRow, 1).background, PcColour::Black);
    EXPECT_TRUE(std::find(run.pauses.begin(), run.pauses.end(), kLongPause) == run.pauses.end());
  }
}

// A data file that is a link, here to a file outside the folder, is replaced by a regular file:
// the file it pointed at keeps its bytes.
TEST(CreateAllFiles, ALinkInPlaceOfADataFileIsReplacedAndItsTargetKept) {
  testsupport::TempDir outside;
  outside.write("victim.txt", "ne pas toucher");
  testsupport::TempDir dir;
  fs::create_symlink(outside.path() + "/victim.txt", "emp.dat");
  EXPECT_EQ(runOnce().status, 0);
  EXPECT_FALSE(fs::is_symlink("emp.dat"));
  EXPECT_EQ(dir.read("emp.dat"), "");
  EXPECT_EQ(outside.read("victim.txt"), "ne pas toucher");
}

}  // namespace
}  // namespace billing::mkfiles
