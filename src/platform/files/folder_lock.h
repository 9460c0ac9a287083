// One program at a time in a working folder: billing holds this lock for its whole run and
// mkfiles while it writes, so that two of them never overwrite each other's saves. The lock is an
// advisory lock (flock) on a small file in the folder holding the holder's process id; the
// system releases it when the process ends, however it ends.
#pragma once

#include <sys/types.h>

#include <string_view>

#include "platform/files/unique_fd.h"

namespace billing::platform {

inline constexpr std::string_view kLockFileName = ".billing.lock";

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of the current folder. False when another process holds it: `holder` is then
  // that process's id (0 when it is not known) and nothing has been changed. A
  // folder where the lock file can be neither created nor opened (read-only, nothing could be
  // saved there) is worked in without the lock. A symbolic link or a special file in place of the
  // lock file is replaced by a regular one, never opened or written through.
  bool take(pid_t& holder);

 private:
  UniqueFd fd_;
};

}  // namespace billing::platform
