// facturx: the saved invoice issued as an e-invoice into the register factures/. See --help.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <span>

#include "facturx/command_line.h"
#include "facturx/failure.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "platform/files/folder_lock.h"
#include "platform/files/save_commit.h"
#include "platform/processes/command_line.h"

using namespace billing;

namespace {

// Writes all of `text`; false when the stream refused it (a full disk, a closed pipe).
bool put(const std::string& text, std::FILE* stream) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

// The folder's lock is held by the process that started this one (billing issuing the invoice
// it has just printed, and waiting for this one meanwhile): it handed its locked descriptor.
// That descriptor goes no further, to the programs this one runs.
bool lockHandedByParent() {
  const int handed = platform::kHandedLockDescriptor;
  if (!platform::holdsFolderLock(handed)) return false;
  ::fcntl(handed, F_SETFD, FD_CLOEXEC);
  return true;
}

// Runs the operation the line asks for, under the folder's lock when it writes there.
facturx::Outcome runOperation(const facturx::Request& request) {
  // An operation that writes is final: it reads the invoice only while no billing or mkfiles
  // can be saving it, and after a save cut short has been finished, as billing's start-up does.
  platform::FolderLock lock;  // held until the operation ends
  if (request.writes()) {
    pid_t holder = 0;
    if (!lock.take(holder) && !lockHandedByParent()) {
      std::string inUse = messages::folderInUseText(holder);
      if (inUse.ends_with('.')) inUse.pop_back();
      return {facturx::kFileFailure, {}, "facturx : " + inUse + " ; rien n'est émis.\n"};
    }
    // Under the parent billing's lock, the saves of a process still running are its own.
    platform::recoverInterruptedSaves(lock.held());
  }
  return request.operation->handler(request);
}

int runProgram(int argc, char** argv) {
  const facturx::CommandLine line =
      facturx::readCommandLine(platform::argumentsAfterName(argc, argv));
  if (const auto& answer = line.answer) {
    put(answer->toStderr, stderr);
    return put(answer->toStdout, stdout) ? *answer->exitStatus : facturx::kFileFailure;
  }
  const facturx::Outcome outcome = runOperation(line.request);
  put(outcome.toStderr, stderr);
  if (!put(outcome.toStdout, stdout)) {
    put("facturx : la sortie standard refuse l'écriture\n", stderr);
    return facturx::kFileFailure;
  }
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that closes the pipe early is reported as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return runProgram(argc, argv);
  } catch (...) {
    // Every failure thrown below: one sentence, the documented status.
    const facturx::Outcome failure = facturx::failureOutcome(std::current_exception());
    put(failure.toStderr, stderr);
    return failure.status;
  }
}
