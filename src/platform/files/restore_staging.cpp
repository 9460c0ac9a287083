/*
 * Settles the staging folders that an interrupted restore left in the current directory. The
 * prefix of a folder's name decides its fate: one still in progress is deleted whole, while a
 * complete one has its entries moved up into the current directory. Syncing a tree stops at the
 * first errno, whereas removing one carries on past failures.
 */
#include "platform/files/restore_staging.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/file_store.h"
#include "platform/files/unique_fd.h"

namespace billing::platform {

bool isRestoreStaging(std::string_view name) {
  return name.starts_with(kRestoreInProgressPrefix) || name.starts_with(kRestoreCompletePrefix);
}

bool folderEntries(const std::string& folder, std::vector<std::string>& names) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (dir == nullptr) return false;
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return true;
}

void removeTree(const std::string& path) {
  struct stat info {};
  // lstat, so a symbolic link is itself unlinked and its target is never entered.
  if (::lstat(path.c_str(), &info) != 0) return;
  if (!S_ISDIR(info.st_mode)) {
    ::unlink(path.c_str());
    return;
  }
  // A folder restored without write permission for its owner cannot be emptied otherwise.
  if ((info.st_mode & S_IRWXU) != S_IRWXU) ::chmod(path.c_str(), info.st_mode | S_IRWXU);
  std::vector<std::string> names;
  folderEntries(path, names);
  // The names were gathered first, so the folder is not being listed while it is emptied.
  for (const std::string& name : names) removeTree(path + "/" + name);
  ::rmdir(path.c_str());
}

int syncTree(const std::string& path) {
  std::vector<std::string> names;
  if (!folderEntries(path, names)) return errno;
  for (const std::string& name : names) {
    const std::string inside = path + "/" + name;
    struct stat info {};
    if (::lstat(inside.c_str(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) {
      if (const int error = syncTree(inside); error != 0) return error;
    } else if (S_ISREG(info.st_mode)) {
      // Read-only is enough to sync, and works for a file restored without write permission.
      const UniqueFd fd(::open(inside.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
      if (!fd.valid()) return errno;
      if (::fsync(fd.get()) != 0) return errno;
    }
  }
  // The folder comes after its contents, so 0 means everything below it was synced first.
  return syncDirectory(path);
}

std::vector<EntryNotMoved> moveEntriesUp(const std::string& staging) {
  std::vector<EntryNotMoved> notMoved;
  std::vector<std::string> names;
  if (!folderEntries(staging, names)) {
    notMoved.push_back({staging, errno});
    return notMoved;
  }
  // A name already taken is not replaced: that entry stays in staging and is reported, and the
  // others still move.
  for (const std::string& name : names)
    if (renameNoReplace(staging + "/" + name, name) != 0) notMoved.push_back({name, errno});
  // An entry left behind keeps the staging folder, so the next settling can try it again.
  if (notMoved.empty()) ::rmdir(staging.c_str());
  syncDirectory(".");
  return notMoved;
}

RestoreSettled settleInterruptedRestores() {
  RestoreSettled settled;
  std::vector<std::string> names;
  folderEntries(".", names);
  for (const std::string& name : names) {
    struct stat info {};
    // A file or link that merely bears a staging name is left alone.
    if (!isRestoreStaging(name) || ::lstat(name.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
      continue;
    if (name.starts_with(kRestoreInProgressPrefix)) {
      // Cut short while extracting: nothing of it has reached the folder yet.
      removeTree(name);
      ++settled.removed;
      continue;
    }
    ++settled.finished;
    for (const EntryNotMoved& left : moveEntriesUp(name))
      settled.leftInPlace.push_back(name + "/" + left.name);
  }
  // moveEntriesUp syncs the current directory itself, so only removals need it here.
  if (settled.removed > 0) syncDirectory(".");
  return settled;
}

}  // namespace billing::platform
