// A restore puts an archive's files into an empty working folder through a hidden folder of its
// own: the archive is extracted into ".restauration-en-cours-XXXXXX", every file is synced, and
// the folder is renamed ".restauration-complete-XXXXXX" before its entries move up one by one.
// A restore cut short (kill -9, a crash, the machine stopped) leaves one of the two behind;
// settling it before the folder is used makes the folder whole or as empty as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace billing::platform {

inline constexpr std::string_view kRestoreInProgressPrefix = ".restauration-en-cours-";
inline constexpr std::string_view kRestoreCompletePrefix = ".restauration-complete-";

// A name of the restore's own hidden folders, at the top of a working folder.
bool isRestoreStaging(std::string_view name);

struct RestoreSettled {
  int finished = 0;  // complete restores whose remaining entries were moved into place
  int removed = 0;   // restores cut short while extracting, removed with what they held
  // Entries of a complete restore that could not move up (their name taken meanwhile): left in
  // their hidden folder, named from the working folder.
  std::vector<std::string> leftInPlace;
};

// Settles every restore cut short in the current folder. The caller holds the folder's lock, so
// none of them is still at work.
RestoreSettled settleInterruptedRestores();

// The entries of `folder`, "." and ".." left out; false when it cannot be read.
bool folderEntries(const std::string& folder, std::vector<std::string>& names);

// Removes `path` and, for a folder, everything in it, never following a link.
void removeTree(const std::string& path);

// Syncs every file and folder under `path` (a folder), the folder itself last: 0, or the errno
// of the first that could not be synced.
int syncTree(const std::string& path);

// Moves the entries of the complete restore `staging` up into the current folder, each only
// where its name is free, then removes `staging` once empty and syncs the folder. The names that
// could not move, with the reason's errno.
struct EntryNotMoved {
  std::string name;
  int error = 0;
};
std::vector<EntryNotMoved> moveEntriesUp(const std::string& staging);

}  // namespace billing::platform
