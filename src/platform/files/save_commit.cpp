#include "platform/files/save_commit.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <memory>

#include "platform/files/data_file_names.h"
#include "platform/files/file_store.h"
#include "platform/files/folder_lock.h"
#include "platform/files/unique_fd.h"
#include "platform/processes/process_clock.h"

namespace billing::platform {

namespace {

constexpr std::string_view kFirstLine = "billing commit 1\n";
constexpr std::string_view kEndLine = "end\n";

// A process that made files here and still runs: not us (a start-up never recovers its own
// saves, and a process id of an earlier boot may be ours now).
bool stillRuns(pid_t owner) { return owner != ::getpid() && processRuns(owner); }

// What stands under a name: a regular file, nothing, or something else (a link, a folder...).
enum class Standing { Regular, Absent, Other };

Standing standingOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? Standing::Absent : Standing::Other;
  return S_ISREG(info.st_mode) ? Standing::Regular : Standing::Other;
}

// "<pid>-<number>", both in decimal digits.
bool isSaveSuffix(std::string_view text) {
  const std::size_t dash = text.find('-');
  auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(text.substr(0, dash)) &&
         digits(text.substr(dash + 1));
}

bool isRecordName(std::string_view name) {
  return name.starts_with(kCommitPrefix) && isSaveSuffix(name.substr(kCommitPrefix.size()));
}

// The file a temporary name stands for: "<prefix><file>-<pid>-<number>" gives <file>.
std::string_view fileOfTemporary(std::string_view name) {
  const std::size_t last = name.rfind('-');
  const std::size_t before = last == std::string_view::npos || last == 0
                                 ? std::string_view::npos
                                 : name.rfind('-', last - 1);
  if (before == std::string_view::npos || before < kTemporaryPrefix.size()) return {};
  return name.substr(kTemporaryPrefix.size(), before - kTemporaryPrefix.size());
}

// A record line that a save of this folder wrote: a data file and its temporary, bare names.
bool isOwnEntry(const CommitEntry& entry) {
  return isDataFileName(entry.target) && isTemporaryName(entry.temporary, entry.target);
}

// The names in `folder` that start with `prefix`, bare.
std::vector<std::string> namesStartingWith(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir.get()))
    if (std::string_view(entry->d_name).starts_with(prefix)) names.emplace_back(entry->d_name);
  return names;
}

void syncCurrentDirectory() {
  const UniqueFd fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// One record of the current folder. Ours: a complete one (when finishing) puts every temporary
// file still there in its place (those gone were renamed before the crash), any other drops
// them; then the record goes. Not ours: nothing is touched and its name is noted.
void settle(const std::string& recordName, PendingSaves what, std::vector<std::string>& leftAlone) {
  const CommitRecord record = parseCommitRecord(readWholeFile(recordName).bytes);
  for (const CommitEntry& entry : record.entries) {
    if (!isOwnEntry(entry)) {
      leftAlone.push_back(recordName);
      return;
    }
  }
  const bool rollForward = what == PendingSaves::Finish && record.complete;
  for (const CommitEntry& entry : record.entries) {
    const Standing temporary = standingOf(entry.temporary);
    if (temporary == Standing::Other) leftAlone.push_back(entry.temporary);
    if (temporary != Standing::Regular) continue;
    if (rollForward)
      ::rename(entry.temporary.c_str(), entry.target.c_str());
    else
      ::unlink(entry.temporary.c_str());
  }
  if (rollForward) syncCurrentDirectory();  // the renames are kept before the record goes
  ::unlink(recordName.c_str());
}

// Removes the leftover temporary files of `folder`. A temporary file of a data file or of the
// lock file is only ever made under the lock; another one (a PDF written by hand into the
// folder) may be a conversion still running when its process does.
void removeTemporaries(const std::string& folder, bool lockHeld, bool lockedKinds,
                       std::vector<std::string>& leftAlone) {
  const std::string lead = folder == "." ? "" : folder + "/";
  for (const std::string& name : namesStartingWith(folder, kTemporaryPrefix)) {
    const std::string path = lead + name;
    if (!isTemporaryName(name) || standingOf(path) != Standing::Regular) {
      leftAlone.push_back(path);
      continue;
    }
    const std::string_view file = fileOfTemporary(name);
    const bool underTheLock =
        lockHeld && (lockedKinds || isDataFileName(file) || file == kLockFileName);
    if (underTheLock || !stillRuns(ownerOfSaveFile(name))) ::unlink(path.c_str());
  }
}

}  // namespace

std::string commitRecordText(std::span<const CommitEntry> entries) {
  std::string text(kFirstLine);
  for (const CommitEntry& entry : entries) text += entry.temporary + '\t' + entry.target + '\n';
  return text += kEndLine;
}

CommitRecord parseCommitRecord(std::string_view text) {
  CommitRecord record;
  if (!text.starts_with(kFirstLine)) return record;
  text.remove_prefix(kFirstLine.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return record;  // cut short
    const std::string_view line = text.substr(0, end + 1);
    text.remove_prefix(end + 1);
    if (line == kEndLine) {
      record.complete = text.empty();
      return record;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 2 == line.size()) return record;
    record.entries.push_back(
        {std::string(line.substr(0, tab)), std::string(line.substr(tab + 1, end - tab - 1))});
  }
  return record;
}

std::string nextSaveSuffix() {
  static std::atomic<unsigned> sequence{0};
  return std::to_string(::getpid()) + "-" + std::to_string(sequence++);
}

pid_t ownerOfSaveFile(std::string_view name) {
  const std::size_t last = name.rfind('-');
  if (last == std::string_view::npos || last == 0) return 0;
  const std::size_t before = name.rfind('-', last - 1);
  if (before == std::string_view::npos) return 0;
  const std::string_view digits = name.substr(before + 1, last - before - 1);
  pid_t owner = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), owner);
  return ec == std::errc() && end == digits.data() + digits.size() ? owner : 0;
}

bool isTemporaryName(std::string_view name, std::string_view file) {
  if (!name.starts_with(kTemporaryPrefix) || name.find('/') != std::string_view::npos) return false;
  const std::string_view named = fileOfTemporary(name);
  if (named.empty() || named == "." || named == "..") return false;
  const std::size_t suffix = kTemporaryPrefix.size() + named.size() + 1;
  return isSaveSuffix(name.substr(suffix)) && (file.empty() || named == file);
}

std::vector<std::string> recoverInterruptedSaves(bool lockHeld, PendingSaves what) {
  std::vector<std::string> leftAlone;
  for (const std::string& name : namesStartingWith(".", kCommitPrefix)) {
    if (!isRecordName(name) || standingOf(name) != Standing::Regular)
      leftAlone.push_back(name);
    else if (lockHeld || !stillRuns(ownerOfSaveFile(name)))
      settle(name, what, leftAlone);
  }
  removeTemporaries(".", lockHeld, false, leftAlone);
  return leftAlone;
}

std::vector<std::string> removeLeftoverTemporaries(const std::string& folder, bool lockHeld) {
  std::vector<std::string> leftAlone;
  for (const std::string& name : namesStartingWith(folder, kCommitPrefix))
    leftAlone.push_back(folder + "/" + name);
  removeTemporaries(folder, lockHeld, true, leftAlone);
  return leftAlone;
}

}  // namespace billing::platform
