// What billing leaves in the shell when it stops: the French stop line, never the system's
// (English) error text, and for a folder without coul.dat the hint to run mkfiles.
#include "app/run_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/memory_console.h"
#include "support/temp_dir.h"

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
            "Lancez mkfiles pour préparer ce dossier.\n");
}

TEST(StopInTheShell, TheSystemErrorTextIsLeftOut) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("coul.dat");  // read fails with the system's "Is a directory"
  const auto [status, text] = runAndCaptureStderr();
  EXPECT_EQ(status, 70);
  EXPECT_EQ(text, "Accès refusé (fichier coul.dat)\n");
}

}  // namespace
