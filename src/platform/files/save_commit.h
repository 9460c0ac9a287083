// The commit record that makes the files of one save a single unit. A save writes and syncs its
// temporary files first, then the record naming each temporary file and the file it replaces,
// syncs the record and the folder, renames the temporary files and removes the record. Once the
// record is complete on disk the save counts as done: a start-up after a crash finishes its
// renames (roll forward). A record without its end line is discarded with its temporary files.
//
// A record is trusted only for this folder's own files: each target a bare name from the table
// of data files, each temporary a bare name of the save's own temporary form for that target.
// A record naming anything else (a path, another file) was not written by a save of ours: it is
// neither followed nor removed, only reported.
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

// The record's text: a first line, one line per file ("<temporary> <target>", tab between,
// bare names), and the end line that makes it complete.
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

// A bare name of the temporary form "<prefix><file>-<pid>-<number>", for `file` when it is given.
bool isTemporaryName(std::string_view name, std::string_view file = {});

// What to do with the saves left in a folder.
enum class PendingSaves {
  Finish,  // start-up: a complete record rolled forward, an incomplete one dropped
  Drop,    // the folder is about to be emptied (mkfiles): every save dropped
};

// Settles the saves a crash left in the current folder, then removes the temporary files left
// there. `lockHeld`: this process holds the folder lock, so no save of this folder is running
// and every record and temporary file is settled whatever process made it; without the lock
// (it could not be taken) those of a process that still runs are left alone. Returns the names
// left in place because they are not a save's own files (see above), for the user to be told.
std::vector<std::string> recoverInterruptedSaves(bool lockHeld,
                                                 PendingSaves what = PendingSaves::Finish);

// The temporary files of the save's form left in `folder` (the PDF copies' folder), removed; a
// commit record there is never read. Returns what was left in place, as paths from here.
std::vector<std::string> removeLeftoverTemporaries(const std::string& folder, bool lockHeld);

}  // namespace billing::platform
