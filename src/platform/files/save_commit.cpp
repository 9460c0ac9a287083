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

#include "platform/files/file_store.h"
#include "platform/files/unique_fd.h"
#include "platform/processes/process_clock.h"

namespace billing::platform {

namespace {

constexpr std::string_view kFirstLine = "billing commit 1\n";
constexpr std::string_view kEndLine = "end\n";

// A process that made files here and still runs: not us (a start-up never recovers its own
// saves, and a process id of an earlier boot may be ours now).
bool stillRuns(pid_t owner) { return owner != ::getpid() && processRuns(owner); }

bool isRegularFile(const std::string& name) {
  struct stat info {};
  return ::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What a save leaves in a folder when it is cut short: paths (bare names for ".").
struct Leftovers {
  std::vector<std::string> commitRecords;
  std::vector<std::string> temporaryFiles;
};

// The commit records and temporary files in `folder`, from one read of the folder.
Leftovers leftoversIn(const std::string& folder) {
  Leftovers found;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (dir == nullptr) return found;
  const std::string lead = folder == "." ? "" : folder + "/";
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name(entry->d_name);
    if (name.starts_with(kCommitPrefix))
      found.commitRecords.push_back(lead + entry->d_name);
    else if (name.starts_with(kTemporaryPrefix))
      found.temporaryFiles.push_back(lead + entry->d_name);
  }
  return found;
}

void syncCurrentDirectory() {
  const UniqueFd fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// A complete record: every temporary file still there takes its place (those gone were renamed
// before the crash). An incomplete one: its temporary files go. Then the record goes.
void settle(const std::string& recordName) {
  const FileRead read = readWholeFile(recordName);
  const CommitRecord record = parseCommitRecord(read.bytes);
  for (const CommitEntry& entry : record.entries) {
    if (!isRegularFile(entry.temporary)) continue;
    if (record.complete)
      ::rename(entry.temporary.c_str(), entry.target.c_str());
    else
      ::unlink(entry.temporary.c_str());
  }
  if (record.complete) syncCurrentDirectory();  // the renames are kept before the record goes
  ::unlink(recordName.c_str());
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

void recoverInterruptedSaves(const std::string& folder) {
  // The records first: a complete one renames its temporary files into place, and those are
  // then no longer there to be removed (isRegularFile finds nothing under the name).
  const Leftovers found = leftoversIn(folder);
  for (const std::string& name : found.commitRecords)
    if (!stillRuns(ownerOfSaveFile(name)) && isRegularFile(name)) settle(name);
  for (const std::string& name : found.temporaryFiles)
    if (!stillRuns(ownerOfSaveFile(name)) && isRegularFile(name)) ::unlink(name.c_str());
}

}  // namespace billing::platform
