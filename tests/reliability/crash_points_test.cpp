// Every save cut at every one of its steps (each create, write, sync, rename, folder sync and the
// record's removal), once by a failure of that step and once by the end of the process just
// before it: after the next start's recovery each record is whole, its old version or its new
// one, for the invoice all four files from the same save, and nothing of the save is left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "operation_run.h"
#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"
#include "platform/files/stop_codes.h"
#include "save_operations.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::SystemStep;
using reliability::kSaves;
using reliability::SaveOperation;

constexpr int kKilled = 99;  // the exit status of a child ended at its step

struct Step {
  SystemStep step;
  std::string path;
};

// The seam's state in the process that saves: which step to break and how.
struct Injection {
  int at = 0;  // 1-based; 0: none
  bool kill = false;
  int seen = 0;
  std::vector<Step> steps;
} injection;

int injectFault(SystemStep step, const std::string& path) {
  injection.steps.push_back({step, path});
  if (++injection.seen != injection.at) return 0;
  if (injection.kill) ::_exit(kKilled);  // as abrupt as kill -9: nothing is cleaned up
  return EIO;
}

const char* nameOf(SystemStep step) {
  switch (step) {
    case SystemStep::Create:
      return "create";
    case SystemStep::Write:
      return "write";
    case SystemStep::Sync:
      return "sync";
    case SystemStep::Rename:
      return "rename";
    case SystemStep::SyncDirectory:
      return "folder sync";
    case SystemStep::Remove:
      return "remove record";
    default:
      return "?";
  }
}

std::map<std::string, std::string> oldFiles() {
  std::map<std::string, std::string> old;
  for (const SaveOperation& op : kSaves)
    for (const std::string& name : op.files) old[name] = "ancien " + name + "\r\n\r\n 12.5 \r\n";
  return old;
}

void writeFiles(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) ASSERT_EQ(platform::replaceFile(name, bytes).error, 0);
}

// The save run whole over the old files: its steps and the files as it leaves them.
std::map<std::string, std::string> uninterruptedRun(const SaveOperation& op,
                                                    std::vector<Step>& steps) {
  testsupport::TempDir dir;
  writeFiles(oldFiles());
  injection = {};
  testsupport::setSaveStepHook(injectFault);
  EXPECT_EQ(reliability::runOperation(op.save).stopCode, 0) << op.what;
  testsupport::setSaveStepHook(nullptr);
  steps = injection.steps;
  std::map<std::string, std::string> after;
  for (const std::string& name : op.files) after[name] = dir.read(name);
  return after;
}

// The save in a child broken at step `at`; its exit status (the stop code, or kKilled).
int brokenRun(const SaveOperation& op, int at, bool kill) {
  const pid_t child = ::fork();
  if (child == 0) {
    injection = {};
    injection.at = at;
    injection.kill = kill;
    testsupport::setSaveStepHook(injectFault);
    ::_exit(reliability::runOperation(op.save).stopCode);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the save is done once step `at` (1-based) was cut: killed before it, the record must
// have been written whole; failed, the folder must have been synced with the record in it.
bool committedBefore(const std::vector<Step>& steps, int at, bool kill) {
  for (int i = 0; i + 1 < at; ++i) {
    const bool record = steps[i].path.starts_with(platform::kCommitPrefix);
    if (kill && record && steps[i].step == SystemStep::Write) return true;
    if (!kill && steps[i].step == SystemStep::SyncDirectory) return true;
  }
  return false;
}

// The order that makes a save safe: every temporary file created, written and synced before the
// commit record is written; the record synced and the folder synced before the first rename;
// the folder synced again after the last rename, before the record goes.
void expectSafeOrder(const std::vector<Step>& steps, const SaveOperation& op) {
  std::vector<SystemStep> expected;
  for (std::size_t i = 0; i < op.files.size(); ++i)
    expected.insert(expected.end(), {SystemStep::Create, SystemStep::Write, SystemStep::Sync});
  expected.insert(expected.end(), {SystemStep::Create, SystemStep::Write, SystemStep::Sync,
                                   SystemStep::SyncDirectory});
  expected.insert(expected.end(), op.files.size(), SystemStep::Rename);
  expected.insert(expected.end(), {SystemStep::SyncDirectory, SystemStep::Remove});
  std::vector<SystemStep> seen;
  for (const Step& s : steps) seen.push_back(s.step);
  EXPECT_EQ(seen, expected) << op.what;
  for (std::size_t i = 0; i < op.files.size(); ++i) {
    EXPECT_TRUE(
        steps[3 * i].path.starts_with(std::string(platform::kTemporaryPrefix) + op.files[i]))
        << op.what << ": " << steps[3 * i].path;
    EXPECT_EQ(steps[3 * op.files.size() + 4 + i].path, op.files[i]) << op.what;
  }
}

TEST(CrashPoints, EverySaveCutAtEveryStepKeepsEachRecordWhole) {
  for (const SaveOperation& op : kSaves) {
    std::vector<Step> steps;
    const auto newFiles = uninterruptedRun(op, steps);
    expectSafeOrder(steps, op);
    std::cout << op.what << ":\n";
    for (int at = 1; at <= static_cast<int>(steps.size()); ++at) {
      std::string row = "  " + std::to_string(at) + " " + nameOf(steps[at - 1].step) + " " +
                        steps[at - 1].path.substr(0, steps[at - 1].path.rfind('-')) + ":";
      for (const bool kill : {false, true}) {
        const std::string what = std::string(op.what) + ", step " + std::to_string(at) + " (" +
                                 nameOf(steps[at - 1].step) + ") " + (kill ? "killed" : "failed");
        testsupport::TempDir dir;
        const auto old = oldFiles();
        writeFiles(old);
        const int status = brokenRun(op, at, kill);
        const bool committed = committedBefore(steps, at, kill);
        if (kill) {
          EXPECT_EQ(status, kKilled) << what;
        } else {
          // A failed sync of the new contents (or any failed step) stops with 57; a record that
          // cannot be removed after the renames is no failure of the save.
          const bool removal = steps[at - 1].step == SystemStep::Remove;
          EXPECT_EQ(status, removal ? 0 : platform::kDeviceIoError) << what;
          if (!committed) {
            EXPECT_EQ(reliability::leftoverTemporaries(), std::vector<std::string>{}) << what;
          }
        }
        platform::recoverInterruptedSaves(true);  // what the next start does first
        for (const auto& [name, bytes] : old) {
          const bool saved = newFiles.contains(name);
          const std::string& expected = saved && committed ? newFiles.at(name) : bytes;
          EXPECT_EQ(dir.read(name), expected) << what << ": " << name;
        }
        EXPECT_EQ(reliability::leftoverTemporaries(), std::vector<std::string>{}) << what;
        row += std::string(kill ? "  killed -> " : "  failed -> ") + (committed ? "new" : "old");
      }
      std::cout << row << "\n";
    }
  }
}

}  // namespace
