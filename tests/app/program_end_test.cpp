// What billing leaves in the shell when it stops: the French stop line, its cause in French
// (never the system's English text), and for a folder without coul.dat the hint to run mkfiles;
// when memory runs out, the terminal put back and the French message with the status 7.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

#include "app/billing.h"
#include "app/scripted_user.h"
#include "platform/files/system_error.h"
#include "support/memory_console.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

// Runs billing on an in-memory console whose one key answers the stop, with stderr sent to a
// file; returns the exit status and what went to stderr.
std::pair<int, std::string> runAndCaptureStderr() {
  platform::MemoryConsole console;
  console.type(platform::KeyKind::Enter);
  std::FILE* capture = std::tmpfile();
  std::fflush(stderr);
  const int savedStderr = ::dup(STDERR_FILENO);
  ::dup2(::fileno(capture), STDERR_FILENO);
  const int status = app::runProgram(console, [] {});
  std::fflush(stderr);
  ::dup2(savedStderr, STDERR_FILENO);
  ::close(savedStderr);
  std::string text;
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
  std::fclose(capture);
  return {status, text};
}

TEST(StopInTheShell, AFolderWithoutColourFileIsToldToRunMkfiles) {
  testsupport::TempDir dir;
  const auto [status, text] = runAndCaptureStderr();
  EXPECT_EQ(status, 53);
  EXPECT_EQ(text,
            "Fichier non trouvé (fichier coul.dat)\n"
            "Cause : fichier ou dossier introuvable\n"
            "Lancez mkfiles pour préparer ce dossier.\n");
}

TEST(StopInTheShell, TheCauseIsSaidInFrench) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("coul.dat");  // read fails with the system's "Is a directory"
  const auto [status, text] = runAndCaptureStderr();
  EXPECT_EQ(status, 70);
  EXPECT_EQ(text, "Accès refusé (fichier coul.dat)\nCause : c'est un dossier, pas un fichier\n");
}

// A record left in place is named once as the run ends, the terminal back, whatever the way out.
TEST(StopInTheShell, AForeignRecordIsNamedAtTheEnd) {
  testsupport::TempDir dir;
  dir.write(".commit-save-7-7", "billing commit 1\n.tmp-save-ent.dat-7-7\t/etc/passwd\nend\n");
  const auto [status, text] = runAndCaptureStderr();
  EXPECT_EQ(status, 53);
  EXPECT_EQ(text,
            "Fichiers laissés en place, qui ne viennent pas d'une sauvegarde de ce dossier : "
            ".commit-save-7-7\n"
            "Fichier non trouvé (fichier coul.dat)\n"
            "Cause : fichier ou dossier introuvable\n"
            "Lancez mkfiles pour préparer ce dossier.\n");
}

TEST(StopInTheShell, AnAllocationThatFailsEndsWithTheFrenchStopAndTheTerminalBack) {
  testsupport::TempDir dir;
  dir.write("coul.dat", " 6 \r\n");
  const pid_t child = ::fork();
  if (child == 0) {
    const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    // The colour scheme's save runs out of memory as it writes.
    testsupport::setSaveStepHook([](platform::SystemStep step, const std::string&) -> int {
      if (step == platform::SystemStep::Write) throw std::bad_alloc();
      return 0;
    });
    testsupport::ScriptedUser user;
    user.press(platform::KeyKind::Enter)
        .press(platform::KeyKind::Left)
        .press(platform::KeyKind::Enter);
    user.press(platform::KeyKind::Up).press(platform::KeyKind::Enter);
    bool restored = false;
    const int status = app::runProgram(user, [&] { restored = true; });
    ::_exit(restored ? status : 100);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(dir.read("stderr.txt"), "Mémoire insuffisante\n");
  EXPECT_EQ(dir.read("coul.dat"), " 6 \r\n");
}

}  // namespace
