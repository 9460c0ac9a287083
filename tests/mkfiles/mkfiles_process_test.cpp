// The built mkfiles program run as a separate process, its output a pipe (not a terminal).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

extern char** environ;

namespace {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string output;
};

// Runs the program in the current directory, with no argument, and collects its standard output.
ProcessResult runMkfiles() {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  char program[] = MKFILES_PROGRAM;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);

  ProcessResult result;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  ::close(pipeFds[0]);
  if (spawned != 0) return result;
  int wstatus = 0;
  if (::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
    result.status = WEXITSTATUS(wstatus);
  return result;
}

TEST(MkfilesProcess, WritesItsTextsAsPlainLinesAndSucceeds) {
  testsupport::TempDir dir;
  dir.write("pay.dat", "35\r\n");
  ProcessResult run = runMkfiles();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            "CREATION DES FICHIERS GESTION PERIPHERIQUES\n"
            "fichier 1\nfichier 2\nfichier 3\nfichier 4\nfichier 5\n"
            "fichier 6\nfichier 7\nfichier 8\nfichier 9\n"
            " FICHIERS data CREES ! \n");
  EXPECT_EQ(dir.read("coul.dat"), " 6 \r\n");
  EXPECT_EQ(std::filesystem::file_size("pay.dat"), 0u);
}

TEST(MkfilesProcess, FailureEndsWithTheErrorNumberAsStatus) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("fac2.dat");
  dir.write("emp.dat", "Martin\r\n");
  ProcessResult run = runMkfiles();
  EXPECT_EQ(run.status, 70);
  EXPECT_EQ(run.output,
            "CREATION DES FICHIERS GESTION PERIPHERIQUES\n"
            "fichier 1\nfichier 2\nfichier 3\n"
            "\nErreur 70  au cpt-pgm : 4 \n");
  EXPECT_TRUE(dir.exists("fac1.dat"));
  EXPECT_FALSE(dir.exists("fac3.dat"));
  EXPECT_EQ(dir.read("emp.dat"), "Martin\r\n");
}

}  // namespace
