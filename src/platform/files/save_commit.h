// The commit record that makes the files of one save a single unit. A save writes and syncs its
// temporary files first, then the record naming each temporary file and the file it replaces,
// syncs the record and the folder, renames the temporary files and removes the record. Once the
// record is complete on disk the save counts as done: a start-up after a crash finishes its
// renames (roll forward). A record without its end line is discarded with its temporary files.
#pragma once

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace billing::platform {

// The prefix of commit records; like temporary files they end in "<pid>-<number>".
inline constexpr std::string_view kCommitPrefix = ".commit-save-";

struct CommitEntry {
  std::string temporary;
  std::string target;
};

// The record's text: a first line, one line per file ("<temporary> <target>", tab between),
// and the end line that makes it complete.
std::string commitRecordText(std::span<const CommitEntry> entries);

struct CommitRecord {
  bool complete = false;
  std::vector<CommitEntry> entries;
};

CommitRecord parseCommitRecord(std::string_view text);

// "<pid>-<number>", never the same twice in one process: the end of the names of a save's
// temporary files and its commit record.
std::string nextSaveSuffix();

// The process that made a temporary file or a commit record, from the end of its name; 0 when
// the name does not say.
pid_t ownerOfSaveFile(std::string_view name);

// Finishes the saves whose commit record is complete and discards the others, then removes the
// temporary files left in `folder` by processes that no longer run. The files of a process
// that still runs (another program in this folder) are left alone.
void recoverInterruptedSaves(const std::string& folder = ".");

}  // namespace billing::platform
